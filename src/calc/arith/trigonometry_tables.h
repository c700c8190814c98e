#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
// The slope, the derivative in u, is below 2^-5.9 and carries 68 fraction bits.
inline constexpr int kSlopeFractionBits = 68;

// The expansions about the points k/64, k from 0 to points - 1: per point the
// coefficients of u^0 to u^degree, then the slope's j times coefficient j for j from
// 0 (always 0) to slopeDegree.
struct TaylorShape {
    int points;
    int degree;
    int slopeDegree;

    constexpr std::size_t coefficientCount() const { return static_cast<std::size_t>(points * (degree + 1)); }
    constexpr std::size_t slopeCount() const { return static_cast<std::size_t>(points * (slopeDegree + 1)); }
};

// The coefficients in h are below 1/j! for the sine and 1/j for the arctangent; those
// in u, 2^-6j times as large, fall below 2^-63 from the 8th and the 10th on, and the
// slope's terms beyond these degrees add up to less than 2^-64.
inline constexpr TaylorShape kSineShape{101, 13, 8};        // points up to 100/64, just below pi/2
inline constexpr TaylorShape kArctangentShape{65, 18, 10};  // points up to 1

extern const std::array<wide::U128, kSineShape.coefficientCount()> kSineCoefficients;
extern const std::array<std::int64_t, kSineShape.slopeCount()> kSineSlopes;
extern const std::array<wide::U128, kArctangentShape.coefficientCount()> kArctangentCoefficients;
extern const std::array<std::int64_t, kArctangentShape.slopeCount()> kArctangentSlopes;

// pi and pi / 2, rounded to the fixed point.
extern const wide::U128 kFixedPi;
extern const wide::U128 kFixedHalfPi;

}  // namespace calc::detail
