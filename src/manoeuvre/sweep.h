#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "manoeuvre/manoeuvre.h"
#include "plane.h"

// Like plane.h, only for the room's own sources.
namespace manoeuvre {

// Whether w lies on the arc from v to end, counterclockwise and at most a quarter turn.
inline bool onArc(Point v, Point end, Point w) {
    return cross(v, w) >= 0 && cross(w, end) >= 0 && dot(v, w) >= 0 && dot(w, end) >= 0;
}

// A point's way on its circle about a centre, from v turned counterclockwise by turn:
// where it ends, and how low and high it comes. Its points must be finite, as every
// manoeuvre's with figures are (their dimensions lie within 10^8 mm).
class Way {
public:
    Way(Point v, Turn turn) : from_(v), to_(turned(v, turn)) {
        // Whether it passes the circle's lowest and highest points, w = (0, -1) and
        // (0, 1), told as passesLeft and passesRight tell theirs.
        lowest_ = from_.x <= 0 && to_.x >= 0 && from_.y <= 0 && to_.y <= 0 ? -radius() : std::min(from_.y, to_.y);
        highest_ = from_.x >= 0 && to_.x <= 0 && from_.y >= 0 && to_.y >= 0 ? radius() : std::max(from_.y, to_.y);
    }
    Point from() const { return from_; }
    Point to() const { return to_; }
    double lowest() const { return lowest_; }
    double highest() const { return highest_; }
    double radius() const {
        if (radius_ < 0) radius_ = std::sqrt(dot(from_, from_));
        return radius_;
    }
    // Whether it passes w, at most a quarter turn from its start.
    bool passes(Point w) const { return onArc(from_, to_, w); }
    // The same for the circle's leftmost and rightmost points, w = (-1, 0) and (1, 0):
    // their products with 0 and 1 are exact and a sum with a zero product keeps the
    // other's sign, so for finite points each of onArc's tests is one coordinate's sign.
    bool passesLeft() const { return from_.y >= 0 && to_.y <= 0 && from_.x <= 0 && to_.x <= 0; }
    bool passesRight() const { return from_.y <= 0 && to_.y >= 0 && from_.x >= 0 && to_.x >= 0; }

private:
    Point from_, to_;
    mutable double radius_ = -1;
    double lowest_ = 0, highest_ = 0;
};

// The car's body turning about a centre: its corners, in outline's order, relative to
// the centre before the turn, and turned counterclockwise through every angle from 0
// up to turn; each corner's way.
struct Sweep {
    Point centre;
    std::array<Point, 4> corners;
    Turn turn;
    std::array<Way, 4> ways;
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
