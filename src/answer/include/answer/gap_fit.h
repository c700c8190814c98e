#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"
#include "answer/manoeuvre_figures.h"
#include "wording/facts.h"
#include "wording/fields.h"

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
// the gap, its text read as the core reads the five, with the core's failure when it
// is not a number. The rounding is the one fitWords gives where the manoeuvre has no
// figures for the gap; this form, which takes any length the core reads, is for the
// tests that hold that rounding to the last bit, up to the double range and beyond.
GapFit gapFit(std::string_view gapText, std::string_view separator, double minimumSpace);

// The fit's line, quoting gapText when it is not a number, with what the separator
// suggests it was meant as.
std::string fitLine(const GapFit& fit, std::string_view gapText, std::string_view separator,
                    wording::Language language);

// What "Passt es?" answers for a click.
enum class FitVerdict {
    Fits,     // in one move
    InMoves,  // in several moves forward and back
    TooShort,
    Refused,  // the gap's text is not a number, or the gap is negative or too long
    // The inputs make no car, the guide failed or turns by 90° or more, or the car or
    // the gap looks typed in metres or centimetres.
    NoVerdict,
};

struct FitWords {
    FitVerdict verdict;
    GapFit fit;  // in whole millimetres, where a verdict was given
    std::string line;
};

// "Passt es?" for the click that gave answer, whose gap is gapText read (readGap) and
// whose manoeuvre with it has figures (manoeuvreFigures(answer, gap)), with turning
// what its fourth text held: refused unless a length of at least 0; no verdict for
// inputs that make no car (length, width, wheelbase or radius not greater than 0, a
// wheelbase or width not less than the length), a guide that failed, did not end on
// the normal path or turns by 90° or more, or a car or gap that looks typed in metres
// or centimetres; else how it fits, in how many moves with the gap's figures
// (wording::gapLine), in whole millimetres without. Throws std::invalid_argument for
// an answer whose texts were not read.
FitWords fitWords(const Answer& answer, const Gap& gap, const ManoeuvreFigures& figures, wording::Turning turning,
                  std::string_view gapText, std::string_view separator, wording::Language language,
                  wording::Kerb kerb);

}  // namespace answer
