#pragma once

#include <optional>
#include <vector>

#include "manoeuvre/manoeuvre.h"

// The manoeuvre measured the plain way, to hold the closed forms to: the car's outline
// at many poses along the path, cut by the parked cars' band, and the moves out of a
// gap taken in small steps. On the right-hand side of the road.
namespace manoeuvre::testing {

using Polygon = std::vector<Point>;

// The part of polygon where normal . p <= offset.
Polygon cut(const Polygon& polygon, Point normal, double offset);
// The part between y = low and y = high.
Polygon withinBand(const Polygon& polygon, double low, double high);
double area(const Polygon& polygon);

// The outline at steps equally many along each arc, the start and the end included.
std::vector<Polygon> fullLockOutlines(const Manoeuvre& m, int steps);
std::vector<Polygon> counterLockOutlines(const Manoeuvre& m, int steps);

// The furthest the outlines reach across the road, and along it within the band
// 0 < y < B (nothing when none reaches into it by more than depth).
double highest(const std::vector<Polygon>& outlines);
double lowest(const std::vector<Polygon>& outlines);
struct Reach {
    double rearmost, foremost;
};
std::optional<Reach> reachWithinBand(const std::vector<Polygon>& outlines, double width, double depth);

// The moves out of a gap (see manoeuvre/gap.h), each turning by steps of the angle
// step until the next would take the body into a parked car or a kerb-side wheel over
// the kerb line: how many, or nothing when too tight or more than 79.
std::optional<int> steppedExitMoves(const Manoeuvre& m, double gap, double step);

}  // namespace manoeuvre::testing
