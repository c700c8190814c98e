#pragma once

#include "fast/bounded.h"

// The sine and arctangent of the fast path, in doubles, from the soft-float's own
// Taylor tables (arith/trigonometry_tables.h) cut to a few terms; and the constants
// around them. No function of the host's library.
namespace calc::fast {

// sin y for 0 <= y < 51/32 and atan t for 0 <= t < 33/32: the polynomials' value, within
// polynomialError(value) of the exact one (docs/exactness.md works the bound out).
double sine(double y);
double arctangent(double t);
inline double polynomialError(double value) { return 0x1p-53 * (std::fabs(value) + 1); }

// The exact pi and pi/2, and the extended constants of the calculation: pi rounded to
// the extended format, as the inverse cosine reflects about it, and the degrees in a
// radian, each as its nearest double within the rest.
struct Constants {
    Bounded pi;
    Bounded halfPi;
    Bounded extendedPi;
    Bounded degreesPerRadian;
};
const Constants& constants();

}  // namespace calc::fast
