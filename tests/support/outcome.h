#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/failures.h"
#include "calc/parking.h"
#include "guide/parking_generic.h"
#include "parts_text.h"

namespace calc::testing {

// Everything a click shows: the lines emitted, then the failure (kind and message)
// that ended the run, if any.
struct Outcome {
    std::vector<std::string> lines;
    std::string failure;
    std::string message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The lines, one a row, then the failure or "none", for a failure report.
inline std::string describe(const Outcome& o) {
    std::string text;
    for (const auto& line : o.lines) {
        text += "  | " + line + "\n";
    }
    return text + "  failure: " + (o.failure.empty() ? "none" : o.failure + " \"" + o.message + "\"");
}

// A result that is text already, as a failure report shows it.
inline std::string describe(const std::string& result) { return "  " + result; }

// How the product and the x87 FPU (or two other backends so named) disagree on one
// result, both in full; empty when they agree.
template <class Result>
std::string disagreement(const Result& product, const Result& hardware, const char* productName = "Extended",
                         const char* hardwareName = "x87") {
    if (product == hardware) {
        return "";
    }
    return std::string("\n ") + productName + ":\n" + describe(product) + "\n " + hardwareName + ":\n" +
           describe(hardware);
}

template <class Run>
Outcome outcomeOf(Run run) {
    Outcome outcome;
    try {
        run([&](std::string_view line) { outcome.lines.emplace_back(line); });
    } catch (const Exception& e) {
        outcome.failure = e.kind();
        outcome.message = e.message();
    }
    return outcome;
}

template <class X>
Outcome calculationIn(const ParkingInputs& in) {
    return outcomeOf([&](const LineSink& emit) { computeInstructionsIn<X>(in, emit); });
}

// The record's five doubles exactly, then how the calculation on backend A and on
// backend B disagree on it; empty when they agree.
template <class A, class B>
std::string calculationDisagreement(const ParkingInputs& in, const char* nameA = "Extended", const char* nameB = "x87") {
    const std::string difference = disagreement(calculationIn<A>(in), calculationIn<B>(in), nameA, nameB);
    if (difference.empty()) {
        return "";
    }
    return "(" + doubleText(in.L) + ", " + doubleText(in.B) + ", " + doubleText(in.la) + ", " + doubleText(in.R) +
           ", " + doubleText(in.d) + ")" + difference;
}

}  // namespace calc::testing
