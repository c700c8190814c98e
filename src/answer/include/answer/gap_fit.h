#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"
#include "wording/facts.h"
#include "wording/fields.h"

namespace answer {

// Whether a car fits a gap one measured, in one move, in whole millimetres toward the
// safe side.
struct GapFit {
    std::optional<Failure> failure;  // the core's, when the gap's text is not a number
    bool fits = false;               // the gap at least the minimum space, exactly
    double millimetres = 0;          // to spare, rounded down, or missing, rounded up
};

// The fit of a car whose minimum space is minimumSpace (the stored double Lmin) into
// the gap, its text read as the core reads the five.
GapFit gapFit(std::string_view gapText, std::string_view separator, double minimumSpace);

// The fit's line, quoting gapText when it is not a number, with what the separator
// suggests it was meant as.
std::string fitLine(const GapFit& fit, std::string_view gapText, std::string_view separator,
                    wording::Language language);

// What "Passt es?" answers for a click.
enum class FitVerdict {
    Fits,
    TooShort,
    Refused,    // the gap's text is not a number, or the gap is negative
    NoVerdict,  // the inputs make no car, the guide failed, or the gap looks like metres or centimetres
};

struct FitWords {
    FitVerdict verdict;
    GapFit fit;
    std::string line;
};

// "Passt es?" for the click that gave answer, with turning what its fourth text held,
// and the gap's text: refused unless a number of at least 0; no verdict for inputs
// that make no car (length, width, wheelbase or radius not greater than 0, a wheelbase
// or width not less than the length), a guide that failed or did not end on the normal
// path, or a gap that looks typed in metres or centimetres; else whether it fits. For
// an answer whose texts were read.
FitWords fitWords(const Answer& answer, wording::Turning turning, std::string_view gapText,
                  std::string_view separator, wording::Language language);

}  // namespace answer
