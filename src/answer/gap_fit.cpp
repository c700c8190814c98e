#include "answer/gap_fit.h"

#include <cmath>
#include <utility>

#include "calc/failures.h"
#include "wording/failures.h"
#include "wording/fit.h"

namespace answer {

namespace {

// The exact difference a - b as hi + lo (Knuth's two-sum): the spare or missing
// length is rounded to whole millimetres from the exact value, not from a rounded one.
std::pair<double, double> exactDifference(double a, double b) {
    const double hi = a - b;
    const double bPart = hi - a;
    const double lo = (a - (hi - bPart)) + (-b - bPart);
    return {hi, lo};
}

}  // namespace

GapFit gapFit(std::string_view gapText, std::string_view separator, double minimumSpace) {
    GapFit fit;
    double gap = 0;
    try {
        gap = readNumber(gapText, separator);
    } catch (const calc::Exception& e) {
        fit.failure = Failure{e.kind(), calc::displayedMessage(e)};
        return fit;
    }
    fit.fits = gap >= minimumSpace;
    // A rounded difference that is a whole number while the exact one lies short of it
    // would count a millimetre too many: its neighbour on the exact value's side counts.
    const auto [hi, lo] = fit.fits ? exactDifference(gap, minimumSpace) : exactDifference(minimumSpace, gap);
    const double beyond = fit.fits ? -HUGE_VAL : HUGE_VAL;
    const double inside = (std::floor(hi) == hi && (fit.fits ? lo < 0 : lo > 0)) ? std::nextafter(hi, beyond) : hi;
    fit.millimetres = fit.fits ? std::floor(inside) : std::ceil(inside);
    return fit;
}

std::string fitLine(const GapFit& fit, std::string_view gapText, wording::Language language) {
    if (!fit.failure) return wording::fitLine(fit.fits, fit.millimetres, language);
    if (fit.failure->kind == "EOverflow") return wording::tooLarge(wording::Field::Gap, gapText, language);
    return wording::notANumber(wording::Field::Gap, gapText, language);
}

}  // namespace answer
