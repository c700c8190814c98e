#pragma once

// What the page says about a typed number: whether its digits look grouped, and why a
// text is not one.

#include <string>
#include <string_view>

#include "answer/answer.h"
#include "wording/facts.h"
#include "wording/fields.h"

namespace answer {

// Whether the text reads as ^ *[+-]?\d{1,3}MARK\d{3} *$: thousands grouped by the mark,
// or a number with three decimals after it.
bool looksGrouped(std::string_view text, std::string_view mark);

// Why the field's text typed is not a number, failure the core's (or "UnusableGap" for
// a gap too long to be taken): too large, empty, or not a number, with what the
// separator suggests it was meant as (a number with the other decimal separator, or
// thousands grouped by it).
std::string unreadText(wording::Field field, std::string_view typed, const Failure& failure,
                       std::string_view separator, wording::Language language);

}  // namespace answer
