/*
 * Sweeps the car body along the manoeuvre's two arcs and measures how far it reaches lengthwise
 * between the front car's kerb and road sides.
 */
#include "arcs.h"

#include <algorithm>
#include <limits>

#include "portable_trig.h"

namespace manoeuvre {

Arcs arcsOf(const Manoeuvre& m) {
    const SinCos turned = portableSinCos(m.alpha);
    return arcsOf(m, {turned.cos, turned.sin});
}

Arcs arcsOf(const Manoeuvre& m, Turn turn) {
    return {sweepOf(m, m.start, m.firstCentre, turn), sweepOf(m, m.end, m.secondCentre, turn)};
}

std::optional<Span> spanInParkedCarsBand(const Manoeuvre& m, const Sweep& sweep, double slack) {
    return spanWithin(sweep, m.frontCar.kerbSide, m.frontCar.roadSide, slack);
}

Span spanInParkedCarsBand(const Manoeuvre& m, const Arcs& arcs, double slack) {
    // Starts inverted, so that the first span found replaces both ends and an arc without one
    // changes nothing.
    Span both{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const Sweep* arc : {&arcs.fullLock, &arcs.counterLock}) {
        if (const auto span = spanInParkedCarsBand(m, *arc, slack)) {
            both = {std::min(both.rearmost, span->rearmost), std::max(both.foremost, span->foremost)};
        }
    }
    return both;
}

bool entersFrontCar(const Manoeuvre& m, const Sweep& sweep, double slack) {
    const std::optional<Span> span = spanInParkedCarsBand(m, sweep, slack);
    // Overlap needs both tests: with a front car from 0 to 4000 and slack 1, a span from -3000 to
    // 1 stays out, one to 2 enters.
    return span && span->foremost > m.frontCar.rear + slack && span->rearmost < m.frontCar.front - slack;
}

}  // namespace manoeuvre
