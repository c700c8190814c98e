#pragma once

#include "calc/decimal_text.h"

namespace calc {

// Significant digits of the extended format's decimal text: enough that any two
// 64-bit significands read back apart.
inline constexpr int kDecimalDigits = 21;

// The text of printf's "%.21g" for a finite non-zero value given as its sign, its
// kDecimalDigits digits, the first non-zero and already rounded, and the decimal
// exponent of the first: positional from exponent -4 to 20 ("5523.88148556649591536",
// "0.0001"), scientific outside ("1e-05", "-1.5e+21"), trailing zeros dropped.
DecimalText decimalLayout(bool negative, const char* digits, long first);

}  // namespace calc
