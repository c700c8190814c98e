#include "composing.h"

#include <cstddef>
#include <stdexcept>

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

namespace {

// The letter in the other case without the host's locale: the English names are ASCII.
char asciiCase(char c, char from, char to) {
    return c >= from && c < from + 26 ? static_cast<char>(c - from + to) : c;
}

}  // namespace

std::string listedFields(std::span<const Field> fields, Language language) {
    if (fields.empty()) throw std::invalid_argument("a sentence that names fields got none");
    const bool english = language == Language::English;
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) list += i + 1 < fields.size() ? ", " : (english ? " and " : " und ");
        std::string name(fieldName(fields[i], language));
        if (english) {
            for (char& c : name) c = asciiCase(c, 'A', 'a');
        }
        list += name;
    }
    return list;
}

std::string capitalised(std::string text) {
    if (!text.empty()) text[0] = asciiCase(text[0], 'a', 'A');
    return text;
}

}  // namespace wording
