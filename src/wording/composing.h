#pragma once

// How the room puts its sentences together.

#include <initializer_list>
#include <string>
#include <string_view>

#include "wording/facts.h"

namespace wording {

// A sentence from its pieces, in order: words, and numbers as numbers.h writes them.
std::string joined(std::initializer_list<std::string_view> pieces);

// A text in the language's quotation marks: „…“ in German, "…" in English.
std::string inQuotes(std::string_view text, Language language);

}  // namespace wording
