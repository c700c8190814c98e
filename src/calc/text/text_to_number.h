#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "arith/soft_extended.h"
#include "arith/traps.h"
#include "text/powers_of_ten.h"

namespace calc {

namespace detail {

// n exactly, of the given sign, its significand normalised as every X takes it.
template <class X>
X integer(bool negative, std::uint64_t n) {
    const int shift = n == 0 ? 0 : std::countl_zero(n);
    return X::fromParts(negative, n << shift, 63 - shift);
}

// M = M*10 + digit with both steps rounded to X. Up to 19 digits every step is exact,
// so those run on integers, which is much faster and gives the same M. From 2^68 on,
// M*10 lies 32 or more from its neighbours, so a digit, less than half of that,
// rounds away again: the sum is M*10 itself, and a long text costs one rounded
// multiplication a digit.
template <class X>
class DigitAccumulator {
public:
    void add(int digit) {
        if (inX_) {
            x_ = x_ * X(10.0);
            if (digit != 0 && x_ < digitsRoundAway()) {
                x_ = x_ + X(static_cast<double>(digit));
            }
        } else if (exact_ < kExactBelow) {
            exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
        } else {
            x_ = exactValue() * X(10.0) + X(static_cast<double>(digit));
            inX_ = true;
        }
    }
    X value() const { return inX_ ? x_ : exactValue(); }

private:
    X exactValue() const { return integer<X>(false, exact_); }

    // Any M below this takes one more digit and stays below 10^19 < 2^64.
    static constexpr std::uint64_t kExactBelow = 1'000'000'000'000'000'000;
    // 2^68, made on first use: a reader may run while other static objects are made.
    static const X& digitsRoundAway() {
        static const X limit = X::fromParts(false, std::uint64_t{1} << 63, 68);
        return limit;
    }
    std::uint64_t exact_ = 0;
    bool inX_ = false;
    X x_{};
};

// M of a text with more digits than the integers take exactly.
template <class X>
X accumulated(std::string_view whole, std::string_view fraction) {
    DigitAccumulator<X> m;
    for (const std::string_view part : {whole, fraction}) {
        for (const char digit : part) {
            m.add(digit - '0');
        }
    }
    return m.value();
}

// The failure of a text that is no number or whose value leaves the range.
[[noreturn]] void notANumber(std::string_view text);

// M of the text scaled by 10^scale and negated for "-", or nothing where that fails.
// Out of line: most texts are integers, whose reading then sets up no frame for the
// masking.
template <class X>
[[gnu::noinline]] std::optional<X> scaledNumber(bool negative, std::uint64_t sum, std::string_view whole,
                                                std::string_view fraction, std::int64_t scale) {
    MaskedTraps masked;
    X value = scaleByPowerOfTen(whole.size() + fraction.size() <= 19 ? integer<X>(false, sum)
                                                                     : accumulated<X>(whole, fraction),
                                scale);
    if (negative) {
        value = -value;
    }
    if (masked.raised(Condition::Invalid) || masked.raised(Condition::Overflow)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace detail

// The value of a number text in the arithmetic X (a model of the extended format with
// the interface computeInstructionsIn needs), formed as on the x87:
// digits accumulated as M = M*10 + digit, each step rounded, then scaled by the three
// table factors, then negated for "-". The separator is one UTF-8 character; an empty
// one matches nothing. Throws EConvertError quoting the text when it is not of the
// accepted form or invalid operation or overflow arises while forming the value.
// Underflow is no failure: tiny values become subnormals or zero.
template <class X>
X textToNumberIn(std::string_view text, std::string_view separator);

// The same value, or nothing where textToNumberIn throws.
template <class X>
std::optional<X> numberOfText(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto atDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    // The digits as one integer, exact while there are at most 19; more only wrap around.
    std::uint64_t sum = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (atDigit()) {
            sum = sum * 10 + static_cast<std::uint64_t>(text[i] - '0');
            ++i;
        }
        return text.substr(from, i - from);
    };

    while (at(' ')) {
        ++i;
    }
    bool negative = false;
    if (at('+') || at('-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view whole = digits();
    std::string_view fraction;
    bool separated = false;
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        i += separator.size();
        separated = true;
        fraction = digits();
    }
    if (whole.empty() && !separated) {
        return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (at('E') || at('e')) {
        ++i;
        bool negativeExponent = false;
        if (at('+') || at('-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // A digit that is left over once the exponent reaches 500 makes the text invalid.
        while (atDigit() && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (at(' ')) {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }

    const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
    // Up to 19 digits every step of M's sum is exact: M is the integer itself. With a
    // scale of 10^0, which applies no factor, no operation is left that could trap, so
    // most typed texts need no masking.
    if (whole.size() + fraction.size() <= 19 && scale == 0) {
        return detail::integer<X>(negative, sum);
    }
    return detail::scaledNumber<X>(negative, sum, whole, fraction, scale);
}

template <class X>
X textToNumberIn(std::string_view text, std::string_view separator) {
    if (const std::optional<X> value = numberOfText<X>(text, separator)) {
        return *value;
    }
    detail::notANumber(text);
}

// A number text read on the soft-float, as ReadInputs reads each before storing it.
SoftExtended TextToNumber(std::string_view text, std::string_view decimalSeparator);

}  // namespace calc
