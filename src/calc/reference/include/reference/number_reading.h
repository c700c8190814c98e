#pragma once

#include <string_view>

#include "calc/parking.h"
#include "reference/extended.h"

namespace calc::reference {

// A number text read as the x87 program reads it, on Extended and by a reading of
// its own: the form scanned step by step, the digits accumulated as M = M*10 + digit
// with each step rounded, the scale applied as three factors from a table of powers
// of ten that MPFR rounds from the exact powers. Throws EConvertError quoting the
// text when it is not of the accepted form, or when invalid operation or overflow
// arises while its value is formed; underflow is no failure.
Extended TextToNumber(std::string_view text, std::string_view decimalSeparator);

// The five texts read in the order L, la, B, R, d, each stored as a double at once,
// so that the first bad text in that order decides the failure: EConvertError, or
// EOverflow for a value beyond the doubles.
ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator);

}  // namespace calc::reference
