#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace wording {

// A sentence from its pieces, in order: words, and numbers as numbers.h writes them.
std::string joined(std::initializer_list<std::string_view> pieces);

}  // namespace wording
