#include "wording/numbers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace wording {

// {fmt} rounds exactly and knows no locale; the decimal comma is then the only
// difference between the languages.
std::string wholeNumber(double value) { return fmt::format("{:.0f}", value); }

std::string decimalNumber(double value, Language language) {
    std::string text = value == std::trunc(value) ? wholeNumber(value) : fmt::format("{:.1f}", value);
    if (language == Language::German) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string oneDecimal(double value, Language language) {
    std::string text = fmt::format("{:.1f}", value);
    if (text == "-0.0") text.erase(0, 1);
    if (language == Language::German) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace wording
