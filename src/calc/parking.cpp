#include "calc/parking.h"

#include "parking_generic.h"
#include "soft_extended.h"
#include "working.h"

namespace calc {

// The soft-float gives the reference's figures bit for bit, several times faster.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    computeInstructionsIn<SoftExtended>(inputs, emit);
}

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working) {
    // What was computed reaches the caller's working also when a failure ends the run.
    struct Handover {
        WorkingIn<SoftExtended> soft;
        Working& target;
        ~Handover() {
            const auto reference = [](const std::optional<SoftExtended>& x) {
                return x ? std::optional<Extended>(x->toReference()) : std::nullopt;
            };
            target = {soft.rm,   soft.Lmin, soft.alpha,        reference(soft.X), reference(soft.XNarrowed),
                      soft.path, reference(soft.F), soft.minimumSpace, soft.startOffset, soft.side,
                      soft.turningDegrees};
        }
    } handover{{}, working};
    computeInstructionsIn<SoftExtended>(inputs, emit, &handover.soft);
}

}  // namespace calc
