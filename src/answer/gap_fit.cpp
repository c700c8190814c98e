#include "answer/gap_fit.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "answer/hints.h"
#include "answer/manoeuvre_notes.h"
#include "calc/failures.h"
#include "typed_numbers.h"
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

GapFit fitOf(double gap, double minimumSpace) {
    GapFit fit;
    fit.fits = gap >= minimumSpace;
    // A rounded difference that is a whole number while the exact one lies short of it
    // would count a millimetre too many: its neighbour on the exact value's side counts.
    const auto [hi, lo] = fit.fits ? exactDifference(gap, minimumSpace) : exactDifference(minimumSpace, gap);
    const double beyond = fit.fits ? -HUGE_VAL : HUGE_VAL;
    const double inside = (std::floor(hi) == hi && (fit.fits ? lo < 0 : lo > 0)) ? std::nextafter(hi, beyond) : hi;
    fit.millimetres = fit.fits ? std::floor(inside) : std::ceil(inside);
    return fit;
}

struct NoCar {
    wording::NoVerdict why;
    std::vector<wording::Field> fields;
};

// Why the inputs make no car, if they do not: its first cause in the order of NoVerdict.
std::optional<NoCar> noCarOf(const calc::ParkingInputs& in, wording::Turning turning) {
    using wording::Field;
    std::vector<Field> notPositive;
    for (const auto& [field, value] : {std::pair{Field::Length, in.L}, std::pair{Field::Width, in.B},
                                       std::pair{Field::Wheelbase, in.la},
                                       std::pair{wording::turningField(turning), in.R}}) {
        if (!(value > 0)) notPositive.push_back(field);
    }
    if (!notPositive.empty()) return NoCar{wording::NoVerdict::NotPositive, std::move(notPositive)};
    if (in.la >= in.L) return NoCar{wording::NoVerdict::WheelbaseNotShorter, {}};
    if (in.B >= in.L) return NoCar{wording::NoVerdict::WidthNotSmaller, {}};
    return std::nullopt;
}

}  // namespace

GapFit gapFit(std::string_view gapText, std::string_view separator, double minimumSpace) {
    try {
        return fitOf(readNumber(gapText, separator), minimumSpace);
    } catch (const calc::Exception& e) {
        return GapFit{Failure{e.kind(), calc::displayedMessage(e)}};
    }
}

std::string fitLine(const GapFit& fit, std::string_view gapText, std::string_view separator,
                    wording::Language language) {
    if (!fit.failure) return wording::fitLine(fit.fits, fit.millimetres, language);
    return unreadText(wording::Field::Gap, gapText, *fit.failure, separator, language);
}

FitWords fitWords(const Answer& answer, const ManoeuvreFigures& figures, wording::Turning turning,
                  std::string_view gapText, std::string_view separator, wording::Language language,
                  wording::Kerb kerb) {
    if (!answer.inputs || !answer.gap) throw std::invalid_argument("the fit of a click without its texts or a gap");
    const Gap& gap = *answer.gap;
    if (gap.failure) {
        const GapFit unread{gap.failure};
        return {FitVerdict::Refused, unread, fitLine(unread, gapText, separator, language)};
    }
    if (gap.length < 0) return {FitVerdict::Refused, {}, wording::negativeGap(gapText, language)};
    const auto noVerdict = [&](wording::NoVerdict why, const std::vector<wording::Field>& fields = {}) {
        return FitWords{FitVerdict::NoVerdict, {}, wording::noVerdict(why, fields, language)};
    };
    if (const std::optional<NoCar> noCar = noCarOf(*answer.inputs, turning)) {
        return noVerdict(noCar->why, noCar->fields);
    }
    if (answer.failure || answer.working.path != calc::Path::Normal) return noVerdict(wording::NoVerdict::NoGuide);
    if (figures.coverage == manoeuvre::Coverage::BeyondQuarterTurn) {
        return noVerdict(wording::NoVerdict::BeyondQuarterTurn);
    }
    if (carUnitsSlipped(*answer.inputs, turning)) return noVerdict(wording::NoVerdict::CarUnits);
    if (unitSlip(wording::Field::Gap, gap.length)) return noVerdict(wording::NoVerdict::GapUnits);
    const GapFit fit = fitOf(gap.length, *answer.working.Lmin);
    if (std::optional<std::string> note = gapNote(answer, figures, language, kerb)) {
        const manoeuvre::Moves& moves = figures.gapFit->moves;
        const FitVerdict inMoves = moves.count == 1 ? FitVerdict::Fits : FitVerdict::InMoves;
        const FitVerdict verdict = moves.verdict == manoeuvre::Verdict::Fits ? inMoves : FitVerdict::TooShort;
        return {verdict, fit, std::move(*note)};
    }
    return {fit.fits ? FitVerdict::Fits : FitVerdict::TooShort, fit, fitLine(fit, gapText, separator, language)};
}

}  // namespace answer
