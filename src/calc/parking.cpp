#include "parking.h"

#include "parking_steps.h"
#include "soft_extended.h"

namespace calc {

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    // The soft-float gives the reference's figures bit for bit, several times faster.
    computeInstructionsIn<SoftExtended>(inputs, emit);
}

}  // namespace calc
