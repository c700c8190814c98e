#pragma once

#include "manoeuvre/manoeuvre.h"

namespace manoeuvre {

// Which way the driver turns the steering wheel, as far as it goes or not at all.
using Direction = wording::Steering;

// The steering in each phase of the guide: reversing into a space on the right, full
// lock to the right, then to the left; the mirror image for a space on the left.
constexpr Direction steeringOf(Phase phase, Kerb kerb) {
    if (phase == Phase::Straight) return Direction::Straight;
    const bool towardsTheKerb = phase == Phase::FullLock;
    return towardsTheKerb == (kerb == Kerb::Right) ? Direction::Right : Direction::Left;
}

}  // namespace manoeuvre
