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
// offset (mm), its side, the turning angle (degrees) and the message; then, for a
// record with a gap only, as the header is written before any record is read: the
// gap's text, the coverage, the verdict, the moves, the shortest gaps for 1, 3 and 5
// moves, the end's gaps behind and in front, the way forward to the middle, the start
// window's rearmost, foremost and middle stop and its margins in front and behind
// (mm), and the gap's message; each field quoted only where needed, and CR LF.
void appendAnswerRow(const calc::BatchCalculator& calculator, std::string_view encoded, std::string_view separator,
                     std::string& answers);

}  // namespace batch
