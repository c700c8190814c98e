#pragma once

#include "manoeuvre/manoeuvre.h"
#include "portable_trig.h"

namespace manoeuvre {

// Turns the manoeuvre m, on the right-hand side of the road, by alpha on each arc
// instead: from the same start, with the second arc, the phases' ends, the arrival,
// the switch point and the end that follow from it; turned, alpha's sine and cosine as
// portableSinCos gives them.
void turnBy(Manoeuvre& m, double alpha, SinCos turned);

// Of m turned as turnBy turns it, the second arc alone: its centre and where it ends,
// bit for bit what turnBy gives them.
struct SecondArc {
    Point centre;
    Pose end;
};
SecondArc secondArcOf(const Manoeuvre& m, SinCos turned);

// manoeuvreOf on the right-hand side of the road for a run that ended on the normal
// path, which it does not check, and turned, the sine and cosine of the working's alpha
// as portableSinCos gives them.
Manoeuvre manoeuvreOf(const calc::ParkingInputs& inputs, const calc::Working& working, SinCos turned);

}  // namespace manoeuvre
