#pragma once

#include "manoeuvre/manoeuvre.h"

// Vectors in the plane of the road. Only the room's own sources include this header:
// they are compiled so that these operations round alike on every build (see
// CMakeLists.txt), and an inline copy compiled elsewhere could stand in for theirs.
namespace manoeuvre {

inline Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point scaled(double k, Point a) { return {k * a.x, k * a.y}; }
inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// A counterclockwise turn by an angle from 0 to a quarter turn, as its cosine and sine.
struct Turn {
    double cos;
    double sin;
};

inline Point turned(Point v, Turn turn) { return {turn.cos * v.x - turn.sin * v.y, turn.sin * v.x + turn.cos * v.y}; }
// Whether a is the smaller turn of the two; either may be scaled by a positive factor.
inline bool smaller(Turn a, Turn b) { return a.cos * b.sin - a.sin * b.cos > 0; }

}  // namespace manoeuvre
