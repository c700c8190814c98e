#pragma once

#include <optional>

#include "soft_extended.h"

namespace calc::detail {

// The sine and arctangent correctly rounded to the extended format, worked out in
// 128-bit fixed point on integers (a table of Taylor expansions every 1/64, with a
// proven bound on the error) and rounded only when every value within that bound
// rounds alike. Otherwise, and outside the ranges they serve (|x| up to pi for the
// sine, 2^-32 to 2^32 in magnitude for the arctangent, zeros), they give nothing
// and the caller asks MPFR. Never a result that is not the correctly rounded one.
std::optional<SoftExtended> sinIfCertain(const SoftExtended& x);
std::optional<SoftExtended> atanIfCertain(const SoftExtended& x);

}  // namespace calc::detail
