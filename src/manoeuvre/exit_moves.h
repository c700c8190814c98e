#pragma once

#include "manoeuvre/gap.h"
#include "manoeuvre/manoeuvre.h"

namespace manoeuvre {

// The moves that leave a gap of length gap between parked cars like m's, as Moves
// describes them, when the gap is shorter than the exact minimum (-m.spaceStart):
// TooTight also when it takes more than maximum moves. m is on the right-hand side of
// the road. Touching within slack counts as touching.
Moves movesToLeave(const Manoeuvre& m, double gap, int maximum, double slack);

}  // namespace manoeuvre
