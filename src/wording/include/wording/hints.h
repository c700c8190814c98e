#pragma once

// Hints that do not block a guide: values no car has, which usually mean a slip.

#include <span>
#include <string>
#include <string_view>

#include "wording/facts.h"
#include "wording/fields.h"

namespace wording {

enum class Hint {
    Metres,               // values that look like metres
    Centimetres,          // values that look like centimetres
    WheelbaseNotShorter,  // the wheelbase not shorter than the car: fields swapped?
    WidthNotSmaller,      // the width not smaller than the length: fields swapped?
    Negative,             // negative values
    CircleAsRadius,       // a radius above 8 m: a turning circle?
    Grouping,             // a text like "4,500" meant as thousands, read as a decimal
    RadiusAsCircle,       // a turning circle below 6 m: the radius?
};

// The hint's sentence. fields are those it is about, in the page's order: one or more
// for Metres, Centimetres and Negative, the one whose text typed is, read with the
// separator, for Grouping, none for the others. Throws std::invalid_argument when a
// hint that names fields gets none.
std::string hint(Hint hint, std::span<const Field> fields, std::string_view typed, std::string_view separator,
                 Language language);

}  // namespace wording
