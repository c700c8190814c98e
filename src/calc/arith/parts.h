#pragma once

#include <cstdint>

namespace calc {

// A finite non-NaN extended value as sign, significand and exponent:
// (-1)^negative * significand * 2^(exponent - 63), with the significand's top bit
// set. Subnormals come normalised too, with exponents below -16382. The one form in
// which the soft-float, MPFR's hard cases and the MPFR reference hand values on.
struct ExtendedParts {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

}  // namespace calc
