/*
 * Turns lengths held as doubles into whole millimetres: each rounding is finished in doubles, then
 * one shared check guards the cast to an integer.
 */
#include "whole_millimetres.h"

#include <cmath>
#include <stdexcept>

namespace manoeuvre {

namespace {

std::int64_t whole(double mm) {
    // Written as a negated comparison so that a NaN, which compares false, throws too.
    if (!(std::abs(mm) < 0x1p62)) throw std::overflow_error("a figure beyond 2^62 mm");
    return static_cast<std::int64_t>(mm);
}

}  // namespace

double slackOf(const Manoeuvre& m) {
    return 1e-10 * (std::abs(m.length) + std::abs(m.width) + std::abs(m.wheelbase) + std::abs(m.gap) +
                   std::abs(m.radius));
}

// With a slack of 1e-6, 4200.0000001 gives 4200, not 4201.
std::int64_t roundedUp(double mm, double slack) { return whole(std::ceil(mm - slack)); }
std::int64_t roundedDown(double mm, double slack) { return whole(std::floor(mm + slack)); }
std::int64_t roundedToNearest(double mm) { return whole(std::floor(mm + 0.5)); }

}  // namespace manoeuvre
