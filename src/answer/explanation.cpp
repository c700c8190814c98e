#include "answer/explanation.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "calc/failures.h"

namespace answer {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text would be a number with the other separator: a point typed where the
// comma is the separator, or a comma where it is not. The text must read as
// ^ *[+-]?\d*[.,]\d*([eE][+-]?\d*)? *$ with the other separator's character as its one
// mark, and hold a digit.
bool otherSeparatorMeant(std::string_view text, std::string_view separator) {
    const char other = separator == "," ? '.' : ',';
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

// The texts' places in the order the core reads them: L, la, B, R, d.
constexpr std::size_t kReadingOrder[] = {0, 2, 1, 3, 4};

wording::Field fieldAt(std::size_t index, wording::Turning turning) {
    switch (index) {
        case 0: return wording::Field::Length;
        case 1: return wording::Field::Width;
        case 2: return wording::Field::Wheelbase;
        case 3: return wording::turningField(turning);
        default: return wording::Field::SafetyDistance;
    }
}

// The first field in reading order whose text is not a number, with that text.
std::optional<std::pair<wording::Field, std::string_view>> unread(const Texts& texts, std::string_view separator,
                                                                  wording::Turning turning) {
    for (const std::size_t index : kReadingOrder) {
        try {
            readNumber(texts[index], separator);
        } catch (const calc::Exception&) {
            return std::pair{fieldAt(index, turning), texts[index]};
        }
    }
    return std::nullopt;
}

std::string fieldFailure(const Answer& answer, wording::Field field, std::string_view typed,
                         std::string_view separator, wording::Language language) {
    if (answer.failure->kind == "EOverflow") return wording::tooLarge(field, typed, language);
    if (wording::trimmed(typed).empty()) return wording::emptyField(field, language);
    std::string text = wording::notANumber(field, typed, language);
    if (otherSeparatorMeant(typed, separator)) {
        text += ' ';
        text += wording::separatorHint(separator, language);
    }
    return text;
}

}  // namespace

wording::CalculationFailure calculationFailure(const Answer& answer) {
    using wording::CalculationFailure;
    const calc::Working& w = answer.working;
    if ((answer.failure && answer.failure->kind == "EOverflow") || w.path) return CalculationFailure::TooLarge;
    if (!w.rm) return CalculationFailure::RadiusBelowWheelbase;
    if (!w.Lmin) return CalculationFailure::TooWide;
    if (!w.X) return CalculationFailure::NoAngle;
    if (!w.XNarrowed) return CalculationFailure::TooLarge;
    // The narrowed cosine has 40 bits: its nearest double is the value itself.
    return w.XNarrowed->nearest > 1 ? CalculationFailure::RadiusTooSmall : CalculationFailure::TooFarSideways;
}

std::optional<Explanation> explanation(const Answer& answer, const Texts& texts, std::string_view separator,
                                       wording::Turning turning, wording::Language language) {
    if (!answer.failure) return std::nullopt;
    if (answer.inputs) {
        const std::string_view why = wording::explanation(calculationFailure(answer), turning, language);
        return Explanation{std::nullopt, std::string(why)};
    }
    const auto found = unread(texts, separator, turning);
    if (!found) throw std::invalid_argument("the answer's reading failed, but every text is a number");
    const auto [field, typed] = *found;
    return Explanation{field, fieldFailure(answer, field, typed, separator, language)};
}

}  // namespace answer
