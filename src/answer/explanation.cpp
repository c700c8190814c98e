#include "answer/explanation.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "answer/hints.h"
#include "calc/failures.h"
#include "typed_numbers.h"
#include "wording/failures.h"

namespace answer {

namespace {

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

// The step at which the calculation failed, from how far its working got: each
// quantity is there once computed, so the first one missing is where the run stopped.
// For an answer whose texts were read and whose calculation failed.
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

}  // namespace

std::optional<Explanation> explanation(const Answer& answer, const Texts& texts, std::string_view separator,
                                       wording::Turning turning, wording::Language language) {
    if (!answer.failure) return std::nullopt;
    if (answer.inputs) {
        // No step of the calculation is to blame for dimensions no car has.
        std::vector<wording::Field> negative = negativeFields(*answer.inputs, turning);
        if (!negative.empty()) {
            std::string text = wording::negativeDimensions(negative, language);
            return Explanation{std::nullopt, std::move(text), std::move(negative)};
        }
        const wording::CalculationFailure failure = calculationFailure(answer);
        const std::string_view why = wording::explanation(failure, turning, language);
        std::vector<wording::Field> outsized;
        if (failure == wording::CalculationFailure::TooLarge) outsized = outsizedFields(*answer.inputs, turning);
        return Explanation{std::nullopt, std::string(why), std::move(outsized)};
    }
    const auto found = unread(texts, separator, turning);
    if (!found) throw std::invalid_argument("the answer's reading failed, but every text is a number");
    const auto [field, typed] = *found;
    return Explanation{field, unreadText(field, typed, *answer.failure, separator, language), {field}};
}

}  // namespace answer
