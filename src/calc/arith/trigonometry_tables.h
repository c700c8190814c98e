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
// Table points every 1/32. The polynomials are in u = 32 h, h the distance to the
// point, so that u is below 1 and its first 64 bits make a single word.
inline constexpr int kTrigonometryScaleBits = 5;

// The expansions about the points k/32, k from 0 to points - 1: per point the
// coefficients of u^0 to u^degree. The degrees leave a remainder below 2^-124 for
// the sine (below h^16 / 16!) and below 2^-119 for the arctangent (its coefficients in
// h are below 1/j). Twice as many points, every 1/64, would do with degrees 13 and
// 18, but take two thirds more room, which the page has not.
struct TaylorShape {
    int points;
    int degree;

    constexpr std::size_t coefficientCount() const { return static_cast<std::size_t>(points * (degree + 1)); }
};

inline constexpr TaylorShape kSineShape{51, 15};        // points up to 50/32, just below pi/2
inline constexpr TaylorShape kArctangentShape{33, 22};  // points up to 1

extern const std::array<wide::U128, kSineShape.coefficientCount()> kSineCoefficients;
extern const std::array<wide::U128, kArctangentShape.coefficientCount()> kArctangentCoefficients;

// pi and pi / 2, rounded to the fixed point.
extern const wide::U128 kFixedPi;
extern const wide::U128 kFixedHalfPi;

}  // namespace calc::detail
