#pragma once

#include "calc/decimal_text.h"
#include "arith/soft_extended.h"

namespace calc {

// printf's "%.21g" of the exact value, byte for byte: 21 significant digits rounded
// to nearest, ties to even ("5523.88148556649591536", "1e-05"), "0" or "-0", and
// "inf", "-inf" or "nan" for masked results. Values from about 1e-35 to 1e20, all a
// calculation meets, are written by exact integer arithmetic; the rest take their
// digits from MPFR (arith/hard_cases).
DecimalText decimal(const SoftExtended& x);

}  // namespace calc
