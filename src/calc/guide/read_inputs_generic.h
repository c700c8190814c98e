#pragma once

#include <string_view>

#include "calc/read_inputs.h"
#include "text/text_to_number.h"

namespace calc {

// ReadInputs in the arithmetic X: the texts converted in the order L, la, B, R, d,
// each stored as a double at once, so that the first bad text in that order (la
// before B) decides the failure.
template <class X>
ParkingInputs readInputsIn(std::string_view textL, std::string_view textB, std::string_view textLa,
                           std::string_view textR, std::string_view textD, std::string_view separator) {
    ParkingInputs in{};
    in.L = textToNumberIn<X>(textL, separator).toDouble();
    in.la = textToNumberIn<X>(textLa, separator).toDouble();
    in.B = textToNumberIn<X>(textB, separator).toDouble();
    in.R = textToNumberIn<X>(textR, separator).toDouble();
    in.d = textToNumberIn<X>(textD, separator).toDouble();
    return in;
}

}  // namespace calc
