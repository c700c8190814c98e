#pragma once

#include <cstddef>
#include <string_view>

namespace answer {

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes) noexcept;

// The byte length of the well-formed UTF-8 character the bytes start with; 0 when
// they are empty or do not start with one.
std::size_t firstCharacterLength(std::string_view bytes) noexcept;

}  // namespace answer
