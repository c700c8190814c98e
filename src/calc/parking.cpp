#include "parking.h"

#include "extended.h"
#include "host_fp_shield.h"
#include "parking_steps.h"

namespace calc {

// The lines go out in the caller's floating-point environment: the sink is the
// caller's code, a window's text layout for one.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    HostFpShield shield;
    computeInstructionsIn<Extended>(inputs, [&](const std::string& line) { shield.outside([&] { emit(line); }); });
}

}  // namespace calc
