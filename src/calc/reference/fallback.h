#pragma once

#include <cstdint>
#include <string>

#include "arith/parts.h"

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

}  // namespace calc::fallback
