#pragma once

#include "manoeuvre/manoeuvre.h"
#include "sweep.h"

namespace manoeuvre {

// The body on each of the manoeuvre's two arcs: turning about the first centre from the
// start, and, the same sweep backwards, about the second centre from the end. m is on
// the right-hand side of the road, as all of this header.
struct Arcs {
    Sweep fullLock;
    Sweep counterLock;
};
Arcs arcsOf(const Manoeuvre& m);
// The same, for turn the cosine and sine of m.alpha as portableSinCos gives them.
Arcs arcsOf(const Manoeuvre& m, Turn turn);

// How far back and forward the swept body reaches within the parked cars' band (see
// spanWithin).
std::optional<Span> spanInParkedCarsBand(const Manoeuvre& m, const Sweep& sweep, double slack);
// The same on both arcs. The manoeuvre ends in the band, so there is always a span.
Span spanInParkedCarsBand(const Manoeuvre& m, const Arcs& arcs, double slack);

// Whether the swept body comes into the front car by more than slack.
bool entersFrontCar(const Manoeuvre& m, const Sweep& sweep, double slack);

}  // namespace manoeuvre
