#pragma once

#include <array>
#include <cstdint>

#include "arith/rounding.h"
#include "arith/traps.h"

namespace calc {

// The 6-byte real: byte 0 the exponent with bias 129 (0 means zero, whatever the
// rest holds), bytes 1 to 5 the 39 fraction bits below a hidden leading 1, least
// significant first, and the sign in the top bit of byte 5. No infinity, no NaN,
// no negative zero.
struct Real6 {
    std::array<std::uint8_t, 6> bytes{};

    bool isZero() const noexcept { return bytes[0] == 0; }
    bool negative() const noexcept { return !isZero() && (bytes[5] & 0x80) != 0; }
    int exponent() const noexcept { return bytes[0] - 129; }
    // The 40-bit significand with its hidden bit, worth significand * 2^(exponent - 39).
    // Spelled out byte by byte, which compilers turn into a load or two, and inline: a
    // calculation narrows and widens its cosine through this format several times.
    std::uint64_t significand() const noexcept {
        const auto byte = [&](std::size_t i) { return std::uint64_t{bytes[i]}; };
        return std::uint64_t{1} << 39 | (byte(5) & 0x7F) << 32 | byte(4) << 24 | byte(3) << 16 | byte(2) << 8 | byte(1);
    }

    friend bool operator==(const Real6&, const Real6&) = default;
};

// Pi/2 as the 6-byte constant the inverse cosine returns for 0 (not pi/2 narrowed).
inline constexpr Real6 kHalfPiReal6{{0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}};

// Builds a Real6 from its sign, unbiased exponent and 40-bit significand (hidden
// bit included), all already in range.
inline Real6 makeReal6(bool negative, int exponent, std::uint64_t significand) noexcept {
    const auto byte = [&](int shift) { return static_cast<std::uint8_t>(significand >> shift); };
    return {{static_cast<std::uint8_t>(exponent + 129), byte(0), byte(8), byte(16), byte(24),
             static_cast<std::uint8_t>((byte(32) & 0x7Fu) | (negative ? 0x80u : 0u))}};
}

// Narrows an extended value: its top 40 significand bits, rounded to nearest with
// ties away from zero. Magnitudes that end up below 2^-128 become zero, and -0
// becomes +0. Beyond about 1.7e38 it traps with Overflow.
template <class X>
Real6 ToReal6(const X& value) {
    const auto parts = value.parts();
    if (parts.significand == 0) {
        return {};
    }
    const rounding::Rounded r =
        rounding::roundPack<rounding::Ties::AwayFromZero>(wide::U128{parts.significand, 0}, 40);
    const int exponent = parts.exponent + (r.carried ? 1 : 0);
    if (exponent + 129 <= 0) {
        return {};
    }
    if (exponent + 129 >= 256) {
        trap(Condition::Overflow);
        return {};
    }
    return makeReal6(parts.negative, exponent, r.significand);
}

// Exact. A zero Real6 gives +0.
template <class X>
X FromReal6(const Real6& value) {
    if (value.isZero()) {
        return X{};
    }
    return X::fromParts(value.negative(), value.significand() << 24, value.exponent());
}

// Truncation toward zero; traps with Invalid outside the 32-bit signed range.
std::int32_t TruncToInt(const Real6& value);

// The angle in [0, pi] whose cosine is x, computed as sqrt(1 - x*x) / x fed to the
// arctangent, with negative arguments reflected about pi/2. Traps with Invalid when
// |x| > 1, because 1 - x*x then is negative; there is no clamping.
template <class X>
Real6 ArcCos(const Real6& x) {
    // Pi rounded to the extended format.
    const X pi = X::fromParts(false, 0xC90FDAA22168C235, 1);
    // Sign and zero read off the argument: the same tests as on its widened value,
    // without a comparison in X.
    if (x.negative()) {
        const Real6 reflected = ArcCos<X>(ToReal6(-FromReal6<X>(x)));
        return ToReal6(pi - FromReal6<X>(reflected));
    }
    if (x.isZero()) {
        return kHalfPiReal6;
    }
    const X v = FromReal6<X>(x);
    const X p = v * v;
    const X s = sqrt(1 - p);
    return ToReal6(atan(s / v));
}

}  // namespace calc
