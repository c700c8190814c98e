#pragma once

#include <cstdint>
#include <optional>

#include "manoeuvre/manoeuvre.h"

namespace manoeuvre {

// The smallest whole safety distance from 0 up for which the body of m's car, reversing
// on full lock from its start beside the front car, stays out of the front car
// (touching it within slack counts as out), among those that turn by less than a quarter
// turn; nothing when none does. m is on the right-hand side of the road; its own
// safety distance plays no part. In closed form where the car comes down on the front
// car's rear corner beside its rear axle, which for every car of a wide grid it does;
// else the first clear one of 64 evenly apart, halved down to the millimetre.
std::optional<std::int64_t> minimumSafeDistance(const Manoeuvre& m, double slack);

}  // namespace manoeuvre
