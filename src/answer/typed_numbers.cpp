#include "typed_numbers.h"

#include <cstddef>

#include "wording/failures.h"

namespace answer {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal separator a driver may have typed instead of the one in use.
std::string_view otherSeparator(std::string_view separator) { return separator == "," ? "." : ","; }

// Whether the text would be a number with the other separator: a point typed where the
// comma is the separator, or a comma where it is not. The text must read as
// ^ *[+-]?\d*[.,]\d*([eE][+-]?\d*)? *$ with the other separator's character as its one
// mark, and hold a digit.
bool otherSeparatorMeant(std::string_view text, std::string_view separator) {
    const char other = otherSeparator(separator).front();
    std::size_t i = 0;
    bool digits = false;
    const auto skip = [&](auto accepted) {
        while (i < text.size() && accepted(text[i])) ++i;
    };
    const auto skipDigits = [&] {
        const std::size_t from = i;
        skip(isDigit);
        digits = digits || i > from;
    };
    skip([](char c) { return c == ' '; });
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    skipDigits();
    if (i == text.size() || text[i] != other) return false;
    ++i;
    skipDigits();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        skipDigits();
    }
    skip([](char c) { return c == ' '; });
    return i == text.size() && digits;
}

// The question for a text that looksGrouped by the other separator: its digits as
// thousands, and read with the separator in the other's place.
std::string thousandsQuestion(std::string_view typed, std::string_view separator, wording::Language language) {
    const std::string_view other = otherSeparator(separator);
    const std::string_view number = wording::trimmed(typed);
    const std::size_t mark = number.find(other);
    const std::string before(number.substr(0, mark)), after(number.substr(mark + other.size()));
    return wording::thousandsQuestion(before + after, before + std::string(separator) + after, separator, language);
}

}  // namespace

bool looksGrouped(std::string_view text, std::string_view mark) {
    const auto spaces = [&] {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    };
    const auto digits = [&] {
        std::size_t n = 0;
        while (n < text.size() && isDigit(text[n])) ++n;
        text.remove_prefix(n);
        return n;
    };
    spaces();
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::size_t before = digits();
    if (before < 1 || before > 3 || !text.starts_with(mark)) return false;
    text.remove_prefix(mark.size());
    if (digits() != 3) return false;
    spaces();
    return text.empty();
}

std::string unreadText(wording::Field field, std::string_view typed, const Failure& failure,
                       std::string_view separator, wording::Language language) {
    // A gap of 2^53 mm and more is a number, too long to be taken.
    if (failure.kind == "EOverflow" || failure.kind == "UnusableGap") return wording::tooLarge(field, typed, language);
    if (wording::trimmed(typed).empty()) return wording::emptyField(field, language);
    std::string text = wording::notANumber(field, typed, language);
    if (looksGrouped(typed, otherSeparator(separator))) {
        text += ' ';
        text += thousandsQuestion(typed, separator, language);
    } else if (otherSeparatorMeant(typed, separator)) {
        text += ' ';
        text += wording::separatorHint(separator, language);
    }
    return text;
}

}  // namespace answer
