#pragma once

#include <cstdint>

#include "manoeuvre/manoeuvre.h"

namespace manoeuvre {

// How close to a whole millimetre a figure must come to be taken as it: 10^-10 of the
// manoeuvre's size, a hundred times what the doubles' rounding and the run's angle (its
// cosine narrowed to 40 bits) move the poses by, far below any length that matters.
double slackOf(const Manoeuvre& m);

// A figure in whole millimetres; throws std::overflow_error beyond 2^62 mm.
std::int64_t roundedUp(double mm, double slack);
std::int64_t roundedDown(double mm, double slack);
std::int64_t roundedToNearest(double mm);

}  // namespace manoeuvre
