#include "answer/gap_fit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "answer/hints.h"
#include "answer/manoeuvre_notes.h"
#include "calc/bit_cast.h"
#include "calc/failures.h"
#include "typed_numbers.h"
#include "wording/fit.h"

namespace answer {

namespace {

// The difference is worked out on the doubles' bits, not by the host's arithmetic,
// which rounds the x87's way on i386 and may fuse operations elsewhere.

constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52U) - 1;

// A finite double's magnitude as significand * 2^exponent, the significand below 2^53.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary binaryOf(double value) {
    const auto bits = calc::bitCast<std::uint64_t>(value);
    const auto field = static_cast<int>(bits >> 52U & 0x7FFU);
    const std::uint64_t fraction = bits & kFractionBits;
    return field == 0 ? Binary{fraction, -1074} : Binary{fraction | (kFractionBits + 1), field - 1075};
}

// whole * 2^exponent, whole at most 2^53, exactly; infinite beyond the double range.
double doubleOf(std::uint64_t whole, int exponent) {
    if (whole == 0) return 0;
    const int shift = std::countl_zero(whole) - 11;  // the top bit to 2^52
    whole = shift >= 0 ? whole << shift : whole >> -shift;
    const int field = exponent - shift + 1075;
    if (field >= 0x7FF) return HUGE_VAL;
    return calc::bitCast<double>(static_cast<std::uint64_t>(field) << 52U | (whole & kFractionBits));
}

// The whole millimetres in a - b, a >= b, both finite, rounded from the exact
// difference down (or up) to the nearest whole double on that side.
double wholeDifference(double a, double b, bool up) {
    const bool sum = std::signbit(a) != std::signbit(b);
    const bool aLarger = std::abs(a) >= std::abs(b);
    const Binary larger = binaryOf(aLarger ? a : b), smaller = binaryOf(aLarger ? b : a);
    // The exact difference is (window + below) * 2^unit with 0 <= below < 1, of which
    // only whether it is 0 counts: ten bits under the larger's significand keep the
    // window within 64 bits and below every bit the rounding keeps.
    const int unit = larger.exponent - 10;
    std::uint64_t window = larger.significand << 10U;
    const int shift = unit - smaller.exponent;
    const std::uint64_t part = shift <= 0 ? smaller.significand << -shift
                               : shift < 64 ? smaller.significand >> shift
                                            : 0;
    const bool below = shift > 0 && (shift >= 64 || part << shift != smaller.significand);
    if (sum) {
        window += part;
    } else {
        // window - part - below as (window - part - 1) + (1 - below).
        window -= part + (below ? 1 : 0);
    }
    if (window == 0) return 0;
    // Whole millimetres, and no finer than a double near the difference holds.
    const int grid = std::max(0, unit + static_cast<int>(std::bit_width(window)) - 1 - 52);
    const int drop = grid - unit;
    if (drop <= 0) return doubleOf(window, unit);
    const std::uint64_t kept = drop < 64 ? window >> drop : 0;
    const bool rest = below || (drop < 64 ? kept << drop : 0) != window;
    return doubleOf(kept + (up && rest ? 1 : 0), grid);
}

GapFit fitOf(double gap, double minimumSpace) {
    GapFit fit;
    fit.fits = gap >= minimumSpace;
    fit.millimetres = fit.fits ? wholeDifference(gap, minimumSpace, false) : wholeDifference(minimumSpace, gap, true);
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

FitWords fitWords(const Answer& answer, const Gap& gap, const ManoeuvreFigures& figures, wording::Turning turning,
                  std::string_view gapText, std::string_view separator, wording::Language language,
                  wording::Kerb kerb) {
    if (!answer.inputs) throw std::invalid_argument("the fit of a click whose texts were not read");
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
