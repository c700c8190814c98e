#pragma once

#include <cstdint>
#include <optional>

#include "arith/soft_extended.h"
#include "arith/wide_integer.h"

namespace calc::detail {

// The sine and arctangent correctly rounded to the extended format, worked out in
// 128-bit fixed point on integers (a table of Taylor expansions every 1/32, with a
// proven bound on the error) and rounded only when every value within that bound
// rounds alike. Otherwise, and outside the ranges they serve (|x| up to pi for the
// sine, 2^-32 to 2^32 in magnitude for the arctangent, zeros), they give nothing
// and the caller asks MPFR. Never a result that is not the correctly rounded one.
std::optional<SoftExtended> sinIfCertain(const SoftExtended& x);
std::optional<SoftExtended> atanIfCertain(const SoftExtended& x);

// What the two round: sin |x| and atan |x| in two's complement with 126 fraction
// bits, for the arguments they serve, nothing for the others. Within
// kTrigonometryErrorSum units of the last place of the true values, a bound the
// tests hold them to; the rounding allows for kTrigonometryErrorBound, eight times
// as much.
std::optional<wide::U128> sinFixedPoint(const SoftExtended& x);
std::optional<wide::U128> atanFixedPoint(const SoftExtended& x);
inline constexpr std::uint64_t kTrigonometryErrorSum = 1u << 9;
inline constexpr std::uint64_t kTrigonometryErrorBound = 1u << 12;

}  // namespace calc::detail
