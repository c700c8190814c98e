#pragma once

#include <string>
#include <vector>

#include "calc/failures.h"
#include "calc/parking.h"
#include "parking_generic.h"

namespace calc::testing {

// Everything a click shows: the lines emitted, then the failure (kind and message)
// that ended the run, if any.
struct Outcome {
    std::vector<std::string> lines;
    std::string failure;
    std::string message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Run>
Outcome outcomeOf(Run run) {
    Outcome outcome;
    try {
        run([&](const std::string& line) { outcome.lines.push_back(line); });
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

}  // namespace calc::testing
