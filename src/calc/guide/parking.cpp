#include "calc/parking.h"

#include "calc/working.h"
#include "guide/parking_generic.h"
#include "guide/published.h"
#include "text/soft_decimal.h"
#include "arith/soft_extended.h"
#include "arith/traps.h"

namespace calc {

namespace {

// Straight from the soft-float: the reference's text and double for the same value,
// without the round trip through MPFR, which would weigh on a batch
// (docs/benchmarks.md).
std::optional<ExtendedValue> published(const std::optional<SoftExtended>& value) {
    if (!value) {
        return std::nullopt;
    }
    // Recorded values may lie beyond the double range; their nearest double is then
    // infinite. Below 2^1023 not even the rounding reaches that end: nothing to mask.
    if (value->isNaN() || value->isInfinite() || value->parts().exponent < 1023) {
        return ExtendedValue{decimal(*value), value->toDouble()};
    }
    const MaskedTraps masked;
    return ExtendedValue{decimal(*value), value->toDouble()};
}

}  // namespace

Working published(const WorkingIn<SoftExtended>& w) {
    return {w.rm,           w.Lmin,      w.alpha, published(w.X),           published(w.XNarrowed), w.path,
            published(w.F), w.minimumSpace, w.startOffset, w.side, published(w.alphaDegrees), w.turningDegrees};
}

// The soft-float gives the reference's figures bit for bit, several times faster. It
// does no floating-point arithmetic that a host mode could change or trap, so the
// lines go out in the caller's own environment as they are computed, with no
// switching around each.
void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit) {
    computeInstructionsIn<SoftExtended>(inputs, emit);
}

void ComputeInstructions(const ParkingInputs& inputs, const LineSink& emit, Working& working) {
    WorkingIn<SoftExtended> w;
    try {
        computeInstructionsIn<SoftExtended>(inputs, emit, &w);
    } catch (...) {
        working = published(w);
        throw;
    }
    working = published(w);
}

}  // namespace calc
