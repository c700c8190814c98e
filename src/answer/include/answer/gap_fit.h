#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"
#include "wording/facts.h"

namespace answer {

// Whether a car fits a gap one measured, in one move, in whole millimetres toward the
// safe side.
struct GapFit {
    std::optional<Failure> failure;  // the core's, when the gap's text is not a number
    bool fits = false;               // the gap at least the minimum space, exactly
    // To spare, rounded down, or missing, rounded up, from the exact difference to the
    // nearest whole double on that side; infinite beyond the double range. The same on
    // every build and in any host floating-point state.
    double millimetres = 0;
};

// The fit of a car whose minimum space is minimumSpace (the stored double Lmin) into
// the gap, its text read as the core reads the five.
GapFit gapFit(std::string_view gapText, std::string_view separator, double minimumSpace);

// The fit's line, quoting gapText when it is not a number.
std::string fitLine(const GapFit& fit, std::string_view gapText, wording::Language language);

}  // namespace answer
