#pragma once

#include <array>
#include <optional>

#include "manoeuvre/manoeuvre.h"
#include "plane.h"

// Like plane.h, only for the room's own sources.
namespace manoeuvre {

// The car's body turning about a centre: its corners, in outline's order, relative to
// the centre before the turn, and turned counterclockwise through every angle from 0
// up to turn.
struct Sweep {
    Point centre;
    std::array<Point, 4> corners;
    Turn turn;
};

// The body at pose turning about centre by turn.
Sweep sweepOf(const Manoeuvre& m, const Pose& pose, Point centre, Turn turn);

// The furthest the swept body reaches across the road, towards the kerb and away from it.
struct Across {
    double lowest;
    double highest;
};
Across acrossOf(const Sweep& sweep);

// How far back and forward the swept body reaches within the band of the parked cars,
// lowY < y < highY: where it would be inside one of them. Points within slack of the
// band's edges at the turn's start or end count as outside: a body that only touches
// the band there is not in it. Nothing when the body stays out of the band.
struct Span {
    double rearmost;
    double foremost;
};
std::optional<Span> spanWithin(const Sweep& sweep, double lowY, double highY, double slack);

}  // namespace manoeuvre
