#include "manoeuvre/clearances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/host_fp_shield.h"
#include "arcs.h"
#include "portable_trig.h"
#include "safe_distance.h"
#include "whole_millimetres.h"
#include "with_turn.h"

namespace manoeuvre {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kLargest = 1e8;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kTenthsPerRadian = 572.9577951308232;

AsPrinted asPrintedOf(const Manoeuvre& exact, std::int32_t degrees, double slack) {
    const double printed = degrees * kRadiansPerDegree;
    const SinCos turned = portableSinCos(printed);
    // Of the manoeuvre turned by the printed degrees only the second arc counts here.
    const SecondArc second = secondArcOf(exact, turned);
    const double kerbSide = second.end.axle.y - exact.width / 2;
    // The full-lock arc's own contact is firstArcHitsFrontCar's: this is what the cut degrees add.
    const Sweep counterLock = sweepOf(exact, second.end, second.centre, {turned.cos, turned.sin});
    const auto span = spanInParkedCarsBand(exact, counterLock, slack);
    const double reach = span ? span->foremost - exact.frontCar.rear : 0;
    return {roundedDown(kerbSide - exact.frontCar.kerbSide, slack), roundedUp(std::max(0.0, reach), slack)};
}

}  // namespace

Coverage coverageOf(const calc::ParkingInputs& in, const calc::Working& w) {
    if (w.path != calc::Path::Normal || !w.turningDegrees) return Coverage::NoManoeuvre;
    const auto within = [](double mm, double least) { return mm >= least && mm <= kLargest; };
    if (!within(in.L, 1) || !within(in.B, 1) || !within(*w.rm, 1) || !within(in.la, 0) || !within(std::abs(in.d), 0)) {
        return Coverage::NoCarBody;
    }
    if (!(*w.alpha > 0)) return Coverage::NoTurn;
    if (!(*w.alpha < kQuarterTurn)) return Coverage::BeyondQuarterTurn;
    return Coverage::Covered;
}

std::optional<Clearances> clearancesOf(const calc::ParkingInputs& in, const calc::Working& w) {
    if (coverageOf(in, w) != Coverage::Covered) return std::nullopt;
    const calc::HostFpShield shield;
    const SinCos turned = portableSinCos(*w.alpha);
    const Manoeuvre m = manoeuvreOf(in, w, turned);
    const double slack = slackOf(m);
    const Arcs arcs = arcsOf(m, {turned.cos, turned.sin});
    const Across first = acrossOf(arcs.fullLock), second = acrossOf(arcs.counterLock);
    const double highest = std::max(first.highest, second.highest);
    const double lowest = std::min(first.lowest, second.lowest);
    return Clearances{
        .laneWidth = roundedUp(highest - m.frontCar.roadSide, slack),
        .rearOverKerb = roundedUp(std::max(0.0, m.frontCar.kerbSide - lowest), slack),
        .firstArcHitsFrontCar = entersFrontCar(m, arcs.fullLock, slack),
        .minimumSafeDistance = minimumSafeDistance(m, slack),
        .asPrinted = asPrintedOf(m, *w.turningDegrees, slack),
    };
}

std::optional<std::int32_t> angleInTenths(const calc::Working& w) {
    if (!w.alpha || !w.turningDegrees) return std::nullopt;
    const calc::HostFpShield shield;
    // The printed degrees are cut from the angle in extended precision, so a double within
    // a rounding of a whole degree could fall on its other side: the tenths keep to them.
    const std::int64_t whole = std::int64_t{*w.turningDegrees} * 10;
    const double tenths = std::clamp(std::trunc(*w.alpha * kTenthsPerRadian), -1e12, 1e12);
    const std::int64_t beyond = *w.alpha < 0 ? -9 : 9;
    const std::int64_t kept = std::clamp(static_cast<std::int64_t>(tenths), std::min(whole, whole + beyond),
                                         std::max(whole, whole + beyond));
    // Tenths beyond 32 bits belong to no angle a run prints.
    if (kept < INT32_MIN || kept > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(kept);
}

}  // namespace manoeuvre
