#pragma once

#include "calc/decimal_text.h"
#include "arith/soft_extended.h"

namespace calc {

// Byte for byte the text Extended::decimal gives for the same value: 21 significant
// digits rounded to nearest, ties to even ("5523.88148556649591536", "1e-05"), "0"
// or "-0", and "inf", "-inf" or "nan" for masked results. Values from about 1e-35
// to 1e20, all a calculation meets, are written by exact integer arithmetic; the
// rest go through the reference.
DecimalText decimal(const SoftExtended& x);

}  // namespace calc
