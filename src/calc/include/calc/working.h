#pragma once

#include <cstdint>
#include <optional>

#include "calc/decimal_text.h"
#include "calc/parking.h"
#include "wording/facts.h"

namespace calc {

// Which of the three line sequences a run emits, as the guide's words know it:
// ImpossibleCar when R < la, HalfWidthBeyondRadius when B/2 > R, else Normal.
using Path = wording::Path;

// Where the rear of one's own car stops relative to the rear of the parked car:
// Ahead when F > Lmin, else Behind.
using Side = wording::Side;

// An intermediate value of the extended format.
struct ExtendedValue {
    // The exact value in decimal, 21 significant digits: enough to read back to the
    // very same extended value ("5523.88148556649591536", "1e-05").
    DecimalText decimal;
    // The double nearest to it, for drawing; infinite beyond the double range.
    double nearest;
};

// The working of one run: its quantities and figures, each from the very value the
// run computed and printed. A member is set once the run has computed it, so after a
// failure exactly the values computed before it are there. Value holds the extended
// intermediates: ExtendedValue for users of the core, the arithmetic itself inside it.
template <class Value>
struct WorkingIn {
    // The quantities as stored (doubles).
    std::optional<double> rm;
    std::optional<double> Lmin;
    std::optional<double> alpha;  // radians
    // The cosine of alpha before and after narrowing to the 6-byte real.
    std::optional<Value> X;
    std::optional<Value> XNarrowed;
    std::optional<Path> path;
    // Only on the normal path: the length the two arcs cover along the road.
    std::optional<Value> F;
    // The printed figures, exactly as in the lines.
    std::optional<std::int32_t> minimumSpace;  // mm
    std::optional<std::int32_t> startOffset;   // mm, never negative
    std::optional<Side> side;
    // alpha in degrees, whose truncation is the turning figure.
    std::optional<Value> alphaDegrees;
    std::optional<std::int32_t> turningDegrees;
};

using Working = WorkingIn<ExtendedValue>;

// ComputeInstructions, recording the working of the run in working, also when it
// fails; the lines and failures are exactly those of the overload without it.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working);

}  // namespace calc
