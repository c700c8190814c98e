#include "manoeuvre/gap.h"

#include <algorithm>
#include <cmath>

#include "calc/host_fp_shield.h"
#include "arcs.h"
#include "exit_moves.h"
#include "manoeuvre/clearances.h"
#include "whole_millimetres.h"

namespace manoeuvre {

UnusableGap::UnusableGap() : std::invalid_argument("a gap must be a finite length below 2^53 mm") {}

bool isUsableGap(double gap) { return std::abs(gap) < 0x1p53; }

namespace {

constexpr int kMostMoves = 79;

double exactMinimum(const Manoeuvre& m) { return -m.spaceStart; }

bool fitsIn(const Manoeuvre& m, double gap, int moves, double slack) {
    return gap >= exactMinimum(m) || movesToLeave(m, gap, moves, slack).verdict == Verdict::Fits;
}

// The shortest whole gap in which it fits in at most the moves, halving between the car's
// length, which never fits, and longest, which does.
std::int64_t shortestGap(const Manoeuvre& m, int moves, double longest, double slack) {
    double tooShort = std::floor(m.length);
    while (longest - tooShort > 1) {
        const double middle = std::floor((tooShort + longest) / 2);
        (fitsIn(m, middle, moves, slack) ? longest : tooShort) = middle;
    }
    return static_cast<std::int64_t>(longest);
}

std::optional<StartWindow> startWindowOf(const Manoeuvre& m, double gap, double slack) {
    // Stopping further ahead moves the whole manoeuvre forward: as far as the front
    // car's rear allows, and back as far as the rear car's front does.
    const Span span = spanInParkedCarsBand(m, arcsOf(m), slack);
    const double stop = m.start.axle.x - m.rearOverhang;
    const double foremost = stop - (span.foremost - m.frontCar.rear);
    const double rearmost = stop - (span.rearmost + gap);
    if (foremost < rearmost - slack) return std::nullopt;
    const std::int64_t middle = roundedToNearest((rearmost + foremost) / 2);
    const auto margin = [&](double room) { return std::max<std::int64_t>(0, roundedDown(room, slack)); };
    return StartWindow{roundedToNearest(rearmost), roundedToNearest(foremost), middle,
                       margin(foremost - static_cast<double>(middle)), margin(static_cast<double>(middle) - rearmost)};
}

InOneMove inOneMoveOf(const Manoeuvre& m, double gap, double slack) {
    const double minimum = exactMinimum(m);
    return {roundedDown(gap - minimum, slack), roundedDown(minimum - m.length, slack),
            roundedToNearest(minimum - (gap + m.length) / 2), startWindowOf(m, gap, slack)};
}

}  // namespace

std::optional<GapFit> gapFitOf(const calc::ParkingInputs& in, const calc::Working& w, double gap) {
    if (!isUsableGap(gap)) throw UnusableGap();
    if (coverageOf(in, w) != Coverage::Covered) return std::nullopt;
    const calc::HostFpShield shield;
    const Manoeuvre m = manoeuvreOf(in, w);
    const double slack = slackOf(m);
    const bool oneMove = gap >= exactMinimum(m);
    GapFit fit{};
    fit.moves = oneMove ? Moves{Verdict::Fits, 1} : movesToLeave(m, gap, kMostMoves, slack);
    // A hair below the minimum, leaving may still take one move, but the guide's own
    // manoeuvre needs the minimum: the driver goes forward and back at least once.
    if (!oneMove && fit.moves.verdict == Verdict::Fits) fit.moves.count = std::max(fit.moves.count, 3);
    const std::int64_t forOne = roundedUp(exactMinimum(m), 0);
    const std::int64_t forThree = shortestGap(m, 3, static_cast<double>(forOne), slack);
    fit.gapForMoves = {forOne, forThree, shortestGap(m, 5, static_cast<double>(forThree), slack)};
    fit.minimumInTenths = roundedUp(exactMinimum(m) * 10, 0);
    if (oneMove) fit.inOneMove = inOneMoveOf(m, gap, slack);
    return fit;
}

}  // namespace manoeuvre
