#include "calc/parking.h"

#include "extended.h"
#include "parking_generic.h"
#include "working.h"

namespace calc {

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    computeInstructionsIn<Extended>(inputs, emit);
}

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working) {
    computeInstructionsIn<Extended>(inputs, emit, &working);
}

}  // namespace calc
