#pragma once

#include <cstdint>
#include <optional>

#include "calc/parking.h"
#include "extended.h"

namespace calc {

// Which of the three line sequences a run emits.
enum class Path {
    ImpossibleCar,          // R < la: the error line alone
    HalfWidthBeyondRadius,  // B/2 > R: the error line, then the turning lines (5 lines)
    Normal,                 // space, starting position, turning (7 lines)
};

// Where the rear of one's own car stops relative to the rear of the parked car.
enum class Side {
    Ahead,   // "vor": F > Lmin
    Behind,  // "hinter": F <= Lmin
};

// The German word the guide uses for the side.
inline const char* sideWord(Side side) { return side == Side::Ahead ? "vor" : "hinter"; }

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
    std::optional<std::int32_t> turningDegrees;
};

// The working of a run on the extended format.
using Working = WorkingIn<Extended>;

// The same run, recording its quantities and figures in working as they are computed
// (see WorkingIn); the lines and failures are exactly those of ComputeInstructions in
// calc/parking.h. Internal to the core and its tests: the working holds Extended values.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working);

}  // namespace calc
