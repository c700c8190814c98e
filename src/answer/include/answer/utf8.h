#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace answer {

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes) noexcept;

// The byte length of the well-formed UTF-8 character the bytes start with; 0 when
// they are empty or do not start with one.
std::size_t firstCharacterLength(std::string_view bytes) noexcept;

// The text as a terminal or a page may show it, so that what a user typed cannot
// steer how it is shown: every byte that is a control character or not part of
// well-formed UTF-8 written out in C style, \a \b \t \n \v \f \r \e for those control
// characters, \xNN (two lower-case hex digits) for the other C0 bytes, DEL and each
// byte of malformed UTF-8; \u0080 to \u009f for the C1 control characters and \u202a
// to \u202e, \u2066 to \u2069 for the bidirectional embeddings, overrides and
// isolates; and \\ for the backslash itself, so that the escapes cannot be confused
// with typed text. Everything else stays as it is.
std::string escapedForDisplay(std::string_view text);

}  // namespace answer
