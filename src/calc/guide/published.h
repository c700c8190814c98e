#pragma once

#include "calc/working.h"
#include "arith/soft_extended.h"

namespace calc {

// The working as the core's users see it: each extended value with its 21-digit text
// and its nearest double, from the soft-float's bits.
Working published(const WorkingIn<SoftExtended>& working);

}  // namespace calc
