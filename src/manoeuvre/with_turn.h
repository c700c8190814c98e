#pragma once

#include "manoeuvre/manoeuvre.h"

namespace manoeuvre {

// The manoeuvre m, on the right-hand side of the road, turning by alpha on each arc
// instead: from the same start, with the second arc, the phases' ends, the arrival,
// the switch point and the end that follow from it.
Manoeuvre withTurn(Manoeuvre m, double alpha);

}  // namespace manoeuvre
