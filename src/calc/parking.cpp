#include "calc/parking.h"

#include "calc/working.h"
#include "extended.h"
#include "host_fp_shield.h"
#include "parking_generic.h"
#include "soft_extended.h"
#include "traps.h"
#include "working_generic.h"

namespace calc {

namespace {

std::optional<Extended> reference(const std::optional<SoftExtended>& value) {
    return value ? std::optional<Extended>(value->toReference()) : std::nullopt;
}

ExtendedWorking reference(const WorkingIn<SoftExtended>& w) {
    return {w.rm,          w.Lmin,         w.alpha,         reference(w.X), reference(w.XNarrowed),
            w.path,        reference(w.F), w.minimumSpace,  w.startOffset,  w.side,
            reference(w.alphaDegrees),     w.turningDegrees};
}

std::optional<ExtendedValue> published(const std::optional<Extended>& value) {
    if (!value) {
        return std::nullopt;
    }
    // Recorded values may lie beyond the double range; their nearest double is then infinite.
    const MaskedTraps masked;
    return ExtendedValue{value->decimal(), value->toDouble()};
}

// The texts come from MPFR, which may compute on doubles.
Working published(const ExtendedWorking& w) {
    const HostFpShield shield;
    return {w.rm,           w.Lmin,      w.alpha, published(w.X),           published(w.XNarrowed), w.path,
            published(w.F), w.minimumSpace, w.startOffset, w.side, published(w.alphaDegrees), w.turningDegrees};
}

}  // namespace

// The soft-float gives the reference's figures bit for bit, several times faster. It
// does no floating-point arithmetic that a host mode could change or trap, so the
// lines go out in the caller's own environment as they are computed, with no
// switching around each.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    computeInstructionsIn<SoftExtended>(inputs, emit);
}

void computeWithWorking(const ParkingInputs& inputs, const LineSink& emit, ExtendedWorking& working) {
    WorkingIn<SoftExtended> w;
    try {
        computeInstructionsIn<SoftExtended>(inputs, emit, &w);
    } catch (...) {
        working = reference(w);
        throw;
    }
    working = reference(w);
}

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working) {
    ExtendedWorking w;
    try {
        computeWithWorking(inputs, emit, w);
    } catch (...) {
        working = published(w);
        throw;
    }
    working = published(w);
}

}  // namespace calc
