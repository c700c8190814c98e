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

std::string inTenths(std::int64_t tenths, Language language) {
    const char point = language == Language::German ? ',' : '.';
    // The tenth of a negative number is its own remainder's negation.
    return fmt::format("{}{}{}{}", tenths < 0 ? "-" : "", tenths / 10 < 0 ? -(tenths / 10) : tenths / 10, point,
                       tenths % 10 < 0 ? -(tenths % 10) : tenths % 10);
}

}  // namespace wording
