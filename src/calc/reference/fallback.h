#pragma once

#include <cstdint>
#include <string>

#include "arith/parts.h"
#include "arith/wide_integer.h"

// What the soft-float and the number texts take from MPFR, and nothing else: each
// runs in the default floating-point environment whatever the caller's. The thread's
// caches it fills go with calc::ReleaseThreadCaches.
namespace calc::fallback {

// Correctly rounded to the extended format, for finite non-zero arguments whose
// rounding the fixed-point evaluation cannot decide.
ExtendedParts sine(const ExtendedParts& x);
ExtendedParts arctangent(const ExtendedParts& x);

// The 21-digit text of a finite value, as the reference writes it.
std::string decimal(const ExtendedParts& x);

// 10^n rounded to 64 bits, ties to even.
ExtendedParts powerOfTen(unsigned n);

// pi * 2^-halvings in two's complement fixed point with fractionBits fraction bits.
wide::U128 fixedPi(int halvings, int fractionBits);

enum class Series { Sine, Arctangent };

struct TaylorShape {
    int scaleBits;          // about point / 2^scaleBits, in u = 2^scaleBits h
    int degree;             // coefficients 0 to degree
    int fractionBits;       // of the coefficients
    int slopeDegree;        // slope coefficients 1 to slopeDegree: j times coefficient j
    int slopeFractionBits;  // of the slope coefficients
};

// The expansion of sin or atan about point / 2^scaleBits as a power series in u,
// worked out at 256 bits and rounded to fixed point: coefficients[0..degree] and
// slopes[1..slopeDegree], each in one word (slopes[0] is left alone).
void taylorTerms(Series series, int point, const TaylorShape& shape, wide::U128* coefficients, std::int64_t* slopes);

}  // namespace calc::fallback
