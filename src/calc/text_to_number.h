#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"
#include "powers_of_ten.h"
#include "traps.h"

namespace calc {

namespace detail {

// Beyond this many digits after the separator the value is zero whatever the exponent,
// so the count may stop growing there.
inline constexpr std::int64_t kFractionDigitsCap = 1 << 20;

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
    X exactValue() const {
        if (exact_ == 0) {
            return X{};
        }
        const int shift = std::countl_zero(exact_);
        return X::fromParts(false, exact_ << shift, 63 - shift);
    }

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

}  // namespace detail

// The value of a number text in the arithmetic X (a model of the extended format with
// the interface computeInstructionsIn needs), formed as on the x87:
// digits accumulated as M = M*10 + digit, each step rounded, then scaled by the three
// table factors, then negated for "-". The separator is one UTF-8 character; an empty
// one matches nothing. Throws EConvertError quoting the text when it is not of the
// accepted form or invalid operation or overflow arises while forming the value.
// Underflow is no failure: tiny values become subnormals or zero.
template <class X>
X textToNumberIn(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto atDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    const auto invalid = [&] { return EConvertError(std::string(text)); };

    while (at(' ')) {
        ++i;
    }
    bool negative = false;
    if (at('+') || at('-')) {
        negative = text[i] == '-';
        ++i;
    }

    MaskedTraps masked;
    detail::DigitAccumulator<X> m;
    bool anyTaken = false;
    while (atDigit()) {
        m.add(text[i] - '0');
        ++i;
        anyTaken = true;
    }
    std::int64_t fractionDigits = 0;
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        i += separator.size();
        anyTaken = true;
        while (atDigit()) {
            m.add(text[i] - '0');
            ++i;
            if (fractionDigits < detail::kFractionDigitsCap) {
                ++fractionDigits;
            }
        }
    }
    if (!anyTaken) {
        throw invalid();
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
        throw invalid();
    }

    X value = detail::scaleByPowerOfTen(m.value(), exponent - fractionDigits);
    if (negative) {
        value = -value;
    }
    if (masked.raised(Condition::Invalid) || masked.raised(Condition::Overflow)) {
        throw invalid();
    }
    return value;
}

// The text of one number in Extended, for the tests, fuzzing and benches of the
// reader: spaces (code 32 only), an optional sign, digits with at most one decimal
// separator, an optional exponent, spaces. Throws EConvertError quoting the text
// exactly as given when it is not such a number or its value leaves the extended range.
Extended TextToNumber(std::string_view text, std::string_view decimalSeparator);

}  // namespace calc
