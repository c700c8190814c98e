#pragma once

#include <array>
#include <cstddef>

#include "arith/wide_integer.h"

// The tables of the fixed-point sine and arctangent, worked out before the program is
// built (tables/make_tables.cpp writes trigonometry_tables.cpp), so that no start-up
// pays for them and every platform has the same bits.
namespace calc::detail {

// Signed fixed point in two's complement: value = n * 2^-126, in [-2, 2).
inline constexpr int kTrigonometryFractionBits = 126;
// Table points every 1/64. The polynomials are in u = 64 h, h the distance to the
// point, so that u is below 1 and its first 64 bits make a single word.
inline constexpr int kTrigonometryScaleBits = 6;

// The expansions about the points k/64, k from 0 to points - 1: per point the
// coefficients of u^0 to u^degree.
struct TaylorShape {
    int points;
    int degree;

    constexpr std::size_t coefficientCount() const { return static_cast<std::size_t>(points * (degree + 1)); }
};

inline constexpr TaylorShape kSineShape{101, 13};        // points up to 100/64, just below pi/2
inline constexpr TaylorShape kArctangentShape{65, 18};   // points up to 1

extern const std::array<wide::U128, kSineShape.coefficientCount()> kSineCoefficients;
extern const std::array<wide::U128, kArctangentShape.coefficientCount()> kArctangentCoefficients;

// pi and pi / 2, rounded to the fixed point.
extern const wide::U128 kFixedPi;
extern const wide::U128 kFixedHalfPi;

}  // namespace calc::detail
