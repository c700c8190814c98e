#include "composing.h"

namespace wording {

// Out of line: the sentences are written rarely, and the page loads every byte of code.
std::string joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) text += piece;
    return text;
}

std::string inQuotes(std::string_view text, Language language) {
    return language == Language::English ? joined({"\"", text, "\""}) : joined({"„", text, "“"});
}

}  // namespace wording
