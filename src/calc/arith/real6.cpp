#include "arith/real6.h"

namespace calc {

std::int32_t TruncToInt(const Real6& value) {
    if (value.isZero() || value.exponent() < 0) {
        return 0;
    }
    // From 2^32 on nothing is in range; below it the significand only loses bits.
    if (value.exponent() > 31) {
        trap(Condition::Invalid);
        return 0;
    }
    const std::uint64_t magnitude = value.significand() >> (39 - value.exponent());
    const std::uint64_t limit = value.negative() ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        trap(Condition::Invalid);
        return 0;
    }
    return value.negative() ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                            : static_cast<std::int32_t>(magnitude);
}

}  // namespace calc
