#pragma once

// How the room puts its sentences together.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "wording/facts.h"
#include "wording/fields.h"

namespace wording {

// A sentence from its pieces, in order: words, and numbers as numbers.h writes them.
std::string joined(std::initializer_list<std::string_view> pieces);

// A text in the language's quotation marks: „…“ in German, "…" in English.
std::string inQuotes(std::string_view text, Language language);

// The fields' names in running text, "A, B und C": lower case in English. Throws
// std::invalid_argument for no field.
std::string listedFields(std::span<const Field> fields, Language language);

// The text with its first letter upper case (ASCII, as the English names are).
std::string capitalised(std::string text);

}  // namespace wording
