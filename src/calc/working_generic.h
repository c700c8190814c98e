#pragma once

#include <cstdint>
#include <optional>

#include "calc/working.h"
#include "extended.h"

namespace calc {

// The working of one run, filled in by the calculation as it goes: each member is set
// the moment its value is computed, so after a failure exactly the values computed
// before it are there. Value is the extended arithmetic the run used.
template <class Value>
struct WorkingIn {
    // The quantities as stored (doubles).
    std::optional<double> rm;
    std::optional<double> Lmin;
    std::optional<double> alpha;  // radians
    // The cosine of alpha before and after narrowing to the 6-byte real (widened back).
    std::optional<Value> X;
    std::optional<Value> XNarrowed;
    std::optional<Path> path;
    // Only on the normal path: the length the two arcs cover along the road.
    std::optional<Value> F;
    // The printed figures, exactly as in the lines.
    std::optional<std::int32_t> minimumSpace;  // mm
    std::optional<std::int32_t> startOffset;   // mm, never negative
    std::optional<Side> side;
    // DEG * alpha, whose narrowed truncation is the turning figure.
    std::optional<Value> alphaDegrees;
    std::optional<std::int32_t> turningDegrees;
};

// The working of a run on the extended format.
using ExtendedWorking = WorkingIn<Extended>;

// The run of ComputeInstructions, recording its working in the core's own terms.
void computeWithWorking(const ParkingInputs& inputs, const LineSink& emit, ExtendedWorking& working);

}  // namespace calc
