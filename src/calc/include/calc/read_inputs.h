#pragma once

#include <string_view>

#include "calc/parking.h"

namespace calc {

// Texts and the decimal separator are UTF-8; the separator is one character, which
// may take several bytes. The host's floating-point modes (rounding, precision,
// flush-to-zero, denormals-are-zero, enabled traps) change no value and fire no trap.

// Converts the five texts in the order L, la, B, R, d, storing each as a double at
// once. Throws EConvertError for the first text that is not a number, or EOverflow
// for the first whose value is beyond the double range.
ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator);

}  // namespace calc
