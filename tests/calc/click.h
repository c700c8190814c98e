#pragma once

#include <array>
#include <string>

#include "outcome.h"
#include "read_inputs.h"
#include "text_to_number.h"

namespace calc::testing {

// The five texts of a click, in field order L, B, la, R, d.
using ClickTexts = std::array<std::string, 5>;

// The product's click minus the window: ReadInputs, then ComputeInstructions.
inline Outcome clickOnProduct(const ClickTexts& t, const std::string& sep) {
    return outcomeOf(
        [&](const LineSink& emit) { ComputeInstructions(ReadInputs(t[0], t[1], t[2], t[3], t[4], sep), emit); });
}

// The same click on another backend: the fields read in their documented order
// L, la, B, R, d, each stored as a double, then the calculation.
template <class X>
Outcome clickIn(const ClickTexts& t, const std::string& sep) {
    return outcomeOf([&](const LineSink& emit) {
        ParkingInputs in{};
        in.L = textToNumberIn<X>(t[0], sep).toDouble();
        in.la = textToNumberIn<X>(t[2], sep).toDouble();
        in.B = textToNumberIn<X>(t[1], sep).toDouble();
        in.R = textToNumberIn<X>(t[3], sep).toDouble();
        in.d = textToNumberIn<X>(t[4], sep).toDouble();
        computeInstructionsIn<X>(in, emit);
    });
}

}  // namespace calc::testing
