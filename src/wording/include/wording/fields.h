#pragma once

// The page's fields as its sentences name them, and the typed texts they quote.

#include <string>
#include <string_view>

#include "wording/facts.h"

namespace wording {

// The five dimensions, the fourth a turning radius or circle as the driver chose, and
// the gap of "Passt es?".
enum class Field { Length, Width, Wheelbase, TurningRadius, TurningCircle, SafetyDistance, Gap };

// What the fourth field holds.
enum class Turning { Radius, Circle };

constexpr Field turningField(Turning turning) {
    return turning == Turning::Circle ? Field::TurningCircle : Field::TurningRadius;
}

// The field's name as a sentence begins with it ("Länge", "Turning radius").
std::string_view fieldName(Field field, Language language);

// The part of a typed text a sentence quotes: its first 60 characters, counted as the page
// counts them (UTF-16 code units), then "…"; the core's message beside it has it all.
// A character is never cut in two: one that would straddle the 60th unit is left out.
std::string excerpt(std::string_view typed);

// The typed text without the white space around it, as a browser's trim() takes it
// (spaces of every width, tabs, line ends, the byte order mark).
std::string_view trimmed(std::string_view typed);

}  // namespace wording
