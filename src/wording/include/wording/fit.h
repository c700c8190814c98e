#pragma once

// The line of "Passt es?": whether the car fits a gap one measured, in one move.

#include <string>

#include "wording/facts.h"

namespace wording {

// "Passt: 584 mm Luft", "Zu kurz: es fehlen 416 mm" ("es fehlt 1 mm"), millimetres a
// whole number to spare or missing. A gap whose text is not a number is told by
// notANumber or tooLarge of failures.h, as Field::Gap.
std::string fitLine(bool fits, double millimetres, Language language);

}  // namespace wording
