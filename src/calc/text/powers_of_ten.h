#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "arith/parts.h"

namespace calc {

// Each power of ten rounded to the nearest extended value, ties to even, in the three
// tables the value of a number text is scaled with.
struct PowersOfTen {
    std::array<ExtendedParts, 32> units;        // 10^0 .. 10^31
    std::array<ExtendedParts, 16> thirtyTwos;   // 10^(32 i)
    std::array<ExtendedParts, 10> fiveTwelves;  // 10^(512 i), as far as a scale reaches
};
// Worked out from exact powers before the program is built (tables/make_tables.cpp
// writes powers_of_ten.cpp).
extern const PowersOfTen kPowersOfTen;

namespace detail {

// A scale of 10^k with k at or below this gives zero by rule, without dividing.
inline constexpr std::int64_t kZeroScale = -5120;

template <class X>
X scaleByPowerOfTen(X value, std::int64_t k) {
    if (k <= kZeroScale) {
        return X{};
    }
    const bool down = k < 0;
    const auto n = static_cast<std::size_t>(down ? -k : k);
    const PowersOfTen& tables = kPowersOfTen;
    const std::size_t indexes[] = {n % 32, n / 32 % 16, n / 512};
    const ExtendedParts* entries[] = {&tables.units[indexes[0]], &tables.thirtyTwos[indexes[1]],
                                        &tables.fiveTwelves[indexes[2]]};
    for (int i = 0; i < 3; ++i) {
        if (indexes[i] == 0) {
            continue;
        }
        const X factor = X::fromParts(false, entries[i]->significand, entries[i]->exponent);
        value = down ? value / factor : value * factor;
    }
    return value;
}

}  // namespace detail

}  // namespace calc
