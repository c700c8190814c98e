#pragma once

#include <cstdint>
#include <optional>

#include "answer/answer.h"
#include "manoeuvre/clearances.h"
#include "manoeuvre/gap.h"

namespace answer {

// What an answer tells of its manoeuvre beside the guide, in the model's whole
// millimetres (see manoeuvre/clearances.h and manoeuvre/gap.h).
struct ManoeuvreFigures {
    manoeuvre::Coverage coverage = manoeuvre::Coverage::NoManoeuvre;
    std::optional<manoeuvre::Clearances> clearances;  // when covered
    std::optional<std::int32_t> angleInTenths;        // wherever the run printed its angle
    std::optional<manoeuvre::GapFit> gapFit;          // when covered and the answer's gap was read
};

// The figures of an answer's manoeuvre, and of its gap when it has one.
ManoeuvreFigures manoeuvreFigures(const Answer& answer);

// The same with gap in the place of the answer's own (none: without a gap).
ManoeuvreFigures manoeuvreFigures(const Answer& answer, const std::optional<Gap>& gap);

// The same of a run's working, its inputs (null when its texts could not be read) and
// the gap given with them, but for angleInTenths, which no batch row carries.
ManoeuvreFigures manoeuvreFigures(const calc::ParkingInputs* inputs, const calc::Working& working,
                                  const std::optional<Gap>& gap);

// The coverage as the JSON and CSV answers name it: "covered", "noManoeuvre",
// "noCarBody", "noTurn" or "beyondQuarterTurn".
const char* coverageToken(manoeuvre::Coverage coverage);

// The gap's verdict as they name it: "fits", "tooTight" or "impossible".
const char* verdictToken(manoeuvre::Verdict verdict);

}  // namespace answer
