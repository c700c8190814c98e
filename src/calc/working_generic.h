#pragma once

#include "calc/working.h"
#include "extended.h"

namespace calc {

// The working of a run on the extended format.
using ExtendedWorking = WorkingIn<Extended>;

// The run of ComputeInstructions, recording its working in the core's own terms.
void computeWithWorking(const ParkingInputs& inputs, const LineSink& emit, ExtendedWorking& working);

}  // namespace calc
