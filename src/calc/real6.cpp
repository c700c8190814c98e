/*
 * Packs and unpacks a six-byte float, exponent byte first and sign in the top bit of the last, and
 * cuts such values to 32-bit integers.
 */
#include "real6.h"

namespace calc {

std::uint64_t Real6::significand() const noexcept {
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i) {
        fraction = fraction << 8 | bytes[static_cast<std::size_t>(i)];
    }
    return std::uint64_t{1} << 39 | fraction;
}

Real6 makeReal6(bool negative, int exponent, std::uint64_t significand) noexcept {
    Real6 r;
    r.bytes[0] = static_cast<std::uint8_t>(exponent + 129);
    for (std::size_t i = 1; i <= 5; ++i) {
        r.bytes[i] = static_cast<std::uint8_t>(significand >> (8 * (i - 1)));
    }
    // The sign takes the place of bit 39, which significand() puts back as a one, so callers must
    // pass a significand with that bit set.
    r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7Fu) | (negative ? 0x80u : 0u));
    return r;
}

std::int32_t TruncToInt(const Real6& value) {
    if (value.isZero() || value.exponent() < 0) {
        return 0;
    }
    // From 2^32 on nothing is in range; below it the significand only loses bits.
    if (value.exponent() > 31) {
        trap(Condition::Invalid);
        return 0;
    }
    // Dropping the fraction bits rounds toward zero: 5.5 has exponent 2 and significand
    // 0xB000000000, and shifted right by 37 gives 5.
    const std::uint64_t magnitude = value.significand() >> (39 - value.exponent());
    const std::uint64_t limit = value.negative() ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        trap(Condition::Invalid);
        return 0;
    }
    // Negated in 64 bits, since the magnitude 2^31 of the lowest result does not fit an int32_t.
    return value.negative() ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                            : static_cast<std::int32_t>(magnitude);
}

}  // namespace calc
