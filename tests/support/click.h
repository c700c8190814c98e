#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "calc/read_inputs.h"
#include "guide/read_inputs_generic.h"
#include "outcome.h"
#include "parts_text.h"
#include "reference/extended.h"
#include "reference/number_reading.h"

namespace calc::testing {

// The five texts of a click, in field order L, B, la, R, d.
using ClickTexts = std::array<std::string, 5>;

// The product's click minus the window: ReadInputs, then ComputeInstructions.
inline Outcome clickOnProduct(const ClickTexts& t, const std::string& sep) {
    return outcomeOf(
        [&](const LineSink& emit) { ComputeInstructions(ReadInputs(t[0], t[1], t[2], t[3], t[4], sep), emit); });
}

// The texts read on backend X: the reference by a reading of its own, so that a fault
// in the product's shows, every other backend by the product's reading in its arithmetic.
template <class X>
X numberIn(std::string_view text, std::string_view sep) {
    if constexpr (std::is_same_v<X, reference::Extended>) {
        return reference::TextToNumber(text, sep);
    } else {
        return textToNumberIn<X>(text, sep);
    }
}

template <class X>
ParkingInputs inputsIn(const ClickTexts& t, std::string_view sep) {
    if constexpr (std::is_same_v<X, reference::Extended>) {
        return reference::ReadInputs(t[0], t[1], t[2], t[3], t[4], sep);
    } else {
        return readInputsIn<X>(t[0], t[1], t[2], t[3], t[4], sep);
    }
}

// The same click on another backend.
template <class X>
Outcome clickIn(const ClickTexts& t, const std::string& sep) {
    return outcomeOf([&](const LineSink& emit) { computeInstructionsIn<X>(inputsIn<X>(t, sep), emit); });
}

// One number text read on backend X: the extended value's bits and the double it is
// stored as, or the failure.
template <class X>
std::string reading(const std::string& text, const std::string& sep) {
    try {
        const X value = numberIn<X>(text, sep);
        return partsText(value.parts()) + " " + doubleText(value.toDouble());
    } catch (const Exception& e) {
        return std::string(e.kind()) + ": " + e.message();
    }
}

}  // namespace calc::testing
