#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace wording {

// A sentence from its pieces, in order: words, and numbers as numbers.h writes them.
inline std::string joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text += piece;
    return text;
}

}  // namespace wording
