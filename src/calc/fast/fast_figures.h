#pragma once

#include <cfloat>
#include <optional>

#include "calc/batch_calculator.h"
#include "calc/parking.h"

// The batch's fast path: the soft-float's calculation followed in the host's doubles
// with proven bounds (fast/bounded.h), deciding what those bounds decide and nothing
// else; the caller takes everything else from the soft-float. Only for a thread in
// the default floating-point environment (HostFpShield) and only where the host
// evaluates doubles as doubles: not on the x87 of i386, whose doubles carry extended
// precision.
namespace calc::fast {

inline constexpr bool kAvailable = FLT_EVAL_METHOD == 0;

// ArcCos<SoftExtended> of the 6-byte real x, given and returned as its exact double,
// where the bounds decide it; nothing elsewhere, and always for a zero x and for
// |x| >= 1.
std::optional<double> arcCos(double x);

// The figures of the car, all of them on the normal path, exactly as the soft-float's
// run gives them, where the bounds decide each; nothing for every other car: inputs
// beyond 2^64 or between zero and 2^-64 in magnitude, not above zero (but L and d),
// R not above la or B/2 beyond R, or a car whose run fails.
std::optional<Figures> figures(const ParkingInputs& inputs);

}  // namespace calc::fast
