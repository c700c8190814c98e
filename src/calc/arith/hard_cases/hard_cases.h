#pragma once

#include "arith/parts.h"

// What the soft-float and the decimal texts still take from MPFR when the program
// runs: the results their own exact evaluations cannot decide, rare enough that their
// cost does not count. Each runs in the default floating-point environment and the
// extended format's exponent range, whatever the caller's, which return afterwards;
// the thread's caches they fill go with calc::ReleaseThreadCaches.
namespace calc::hard_cases {

// sin x and atan x correctly rounded to the extended format, subnormal results
// rounded once more to the bits they have, for finite non-zero x.
ExtendedParts sine(const ExtendedParts& x);
ExtendedParts arctangent(const ExtendedParts& x);

// The first `count` significant decimal digits of |x| for a finite non-zero x,
// rounded to nearest, ties to even, written to digits with a NUL after them (count + 1
// characters); returns the decimal exponent of the first digit.
long decimalDigits(const ExtendedParts& x, int count, char* digits);

}  // namespace calc::hard_cases
