#pragma once

#include <array>
#include <string>

#include "calc/read_inputs.h"
#include "outcome.h"
#include "parts_text.h"
#include "guide/read_inputs_generic.h"

namespace calc::testing {

// The five texts of a click, in field order L, B, la, R, d.
using ClickTexts = std::array<std::string, 5>;

// The product's click minus the window: ReadInputs, then ComputeInstructions.
inline Outcome clickOnProduct(const ClickTexts& t, const std::string& sep) {
    return outcomeOf(
        [&](const LineSink& emit) { ComputeInstructions(ReadInputs(t[0], t[1], t[2], t[3], t[4], sep), emit); });
}

// The same click on another backend.
template <class X>
Outcome clickIn(const ClickTexts& t, const std::string& sep) {
    return outcomeOf([&](const LineSink& emit) {
        computeInstructionsIn<X>(readInputsIn<X>(t[0], t[1], t[2], t[3], t[4], sep), emit);
    });
}

// One number text read on backend X: the extended value's bits and the double it is
// stored as, or the failure.
template <class X>
std::string reading(const std::string& text, const std::string& sep) {
    try {
        const X value = textToNumberIn<X>(text, sep);
        return partsText(value.parts()) + " " + doubleText(value.toDouble());
    } catch (const Exception& e) {
        return std::string(e.kind()) + ": " + e.message();
    }
}

}  // namespace calc::testing
