#pragma once

#include <string>
#include <string_view>

#include "calc/batch_calculator.h"

namespace batch {

// The first row of every CSV output, with its line end.
inline constexpr std::string_view kCsvHeader =
    "L;B;la;R;d;Parklücke mm;Startabstand mm;Seite;Drehung Grad;Meldung\r\n";

// Appends the row answering a record encoded as csv_record.h describes to answers,
// computed by calculator: its five texts as given, the minimum space (mm), the start
// offset (mm), its side, the turning angle (degrees) and the message, each field
// quoted only where needed, and CR LF.
void appendAnswerRow(const calc::BatchCalculator& calculator, std::string_view encoded, std::string_view separator,
                     std::string& answers);

}  // namespace batch
