#pragma once

#include <functional>
#include <string_view>

namespace calc {

// The five dimensions of a car, in millimetres. No range is implied: zero and
// negative values are computed like any other.
struct ParkingInputs {
    double L;   // length
    double B;   // width
    double la;  // axle distance (wheelbase)
    double R;   // turning radius
    double d;   // safety distance
};

// Receives the instruction lines one at a time, in order; a line may be empty. The
// text is valid only during the call: a sink that keeps a line copies it.
using LineSink = std::function<void(std::string_view line)>;

// Works out the parking guide for the car and hands its German lines to emit, each
// before the next is computed. Inputs that no car can have usually fail before the
// first line. Throws EInvalidOp, EZeroDivide or EOverflow where the arithmetic
// breaks down; lines emitted before that stay emitted. The host's floating-point
// modes (rounding, precision, flush-to-zero, denormals-are-zero, enabled traps)
// change no line and fire no trap; emit runs in the caller's environment.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit);

}  // namespace calc
