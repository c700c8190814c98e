#pragma once

#include <cstdint>
#include <optional>

#include "calc/working.h"

namespace manoeuvre {

// Whether a run's manoeuvre has figures: only one on the normal path that turns by
// more than 0° and less than 90°, of a car body they can measure.
enum class Coverage {
    Covered,
    NoManoeuvre,  // not on the normal path, or the calculation did not finish
    // Length, width or full-lock radius (rm) below a millimetre, a negative wheelbase,
    // or a dimension beyond 10^8 mm (100 km), where the doubles' rounding comes near
    // the figures' millimetres.
    NoCarBody,
    NoTurn,  // alpha is 0 (no safety distance and width to make up)
    // alpha is 90° or more, which no driver turns in one move; the exact angle is
    // the working's alphaDegrees.
    BeyondQuarterTurn,
};
Coverage coverageOf(const calc::ParkingInputs& inputs, const calc::Working& working);

// Where the driver ends who turns by exactly the printed whole degrees, then
// counter-steers until parallel.
struct AsPrinted {
    std::int64_t kerbDistance;  // between the kerb line and the car's kerb side, rounded down
    // How far the body reaches into the front car along the road while counter-steering,
    // rounded up: how much further back the driver would have had to stop. 0: clear.
    // (Whether the full-lock arc comes down on it is firstArcHitsFrontCar's.)
    std::int64_t frontOverlap;

    friend bool operator==(const AsPrinted&, const AsPrinted&) = default;
};

// The figures of the manoeuvre in whole millimetres, in the model of manoeuvreOf: the
// same for either side of the road. Room the driver must have is rounded up, room he
// has down; a value within 10^-10 of the manoeuvre's size of a whole millimetre counts
// as that millimetre (the run's angle is exact to about 10^-12).
struct Clearances {
    // The widest the body reaches beyond the parked cars' road side, the start
    // included: the street the manoeuvre needs beside them.
    std::int64_t laneWidth;
    // The furthest the body reaches beyond the kerb line; its wheels never do.
    std::int64_t rearOverKerb;
    // Whether the body, reversing on full lock, comes down on the front car.
    bool firstArcHitsFrontCar;
    // The smallest whole safety distance from 0 up whose full-lock arc clears the front
    // car (touching it counts as clear); nothing when none below a quarter turn does.
    std::optional<std::int64_t> minimumSafeDistance;
    AsPrinted asPrinted;

    friend bool operator==(const Clearances&, const Clearances&) = default;
};

// The figures of the run's manoeuvre; nothing unless coverageOf is Covered.
// The same bytes on every build and in any floating-point state of the host: they are
// computed in doubles by basic operations and square roots alone, which IEEE 754
// rounds correctly, in a fixed order (no contraction into fused multiply-adds, SSE2
// rather than the x87 on i386), in the default floating-point environment.
std::optional<Clearances> clearancesOf(const calc::ParkingInputs& inputs, const calc::Working& working);

// The turning angle in tenths of a degree, cut as the guide cuts it to the whole
// degrees it prints, whose tenths these always are (for 45.21° the guide prints 45,
// this gives 452); also beyond 90°. Nothing unless the run printed its angle. The
// same on every build and in any host floating-point state.
std::optional<std::int32_t> angleInTenths(const calc::Working& working);

}  // namespace manoeuvre
