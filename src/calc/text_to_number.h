#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"
#include "failures.h"

namespace calc {

// Each power of ten rounded to the nearest extended value, ties to even, in the three
// tables the value of a number text is scaled with.
struct PowersOfTen {
    std::array<Extended::Parts, 32> units;       // 10^0 .. 10^31
    std::array<Extended::Parts, 16> thirtyTwos;  // 10^(32 i)
    std::array<Extended::Parts, 10> fiveTwelves; // 10^(512 i), as far as an exponent reaches
};
const PowersOfTen& powersOfTen();

namespace detail {

// Beyond this many digits after the separator the value is zero whatever the exponent,
// so the count may stop growing there.
inline constexpr std::int64_t kFractionDigitsCap = 1 << 20;
// A scale of 10^k with k at or below this gives zero.
inline constexpr std::int64_t kZeroScale = -5120;

template <class X>
X scaleByPowerOfTen(X value, std::int64_t k) {
    if (k <= kZeroScale) {
        return X{};
    }
    const bool down = k < 0;
    const auto n = static_cast<std::size_t>(down ? -k : k);
    const PowersOfTen& tables = powersOfTen();
    const std::size_t indexes[] = {n % 32, n / 32 % 16, n / 512};
    const Extended::Parts* entries[] = {&tables.units[indexes[0]], &tables.thirtyTwos[indexes[1]],
                                        &tables.fiveTwelves[indexes[2]]};
    for (int i = 0; i < 3; ++i) {
        if (indexes[i] == 0) {
            continue;
        }
        const X factor = X::fromParts(false, entries[i]->significand, entries[i]->exponent);
        value = down ? value / factor : value * factor;
    }
    return value;
}

}  // namespace detail

// The value of a number text in the arithmetic X (a model of the extended format with
// the interface computeInstructionsIn needs), formed exactly as the x87 program does:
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
    const auto digitValue = [&] { return static_cast<double>(text[i] - '0'); };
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
    const X ten = 10.0;
    X m{};
    bool anyTaken = false;
    while (atDigit()) {
        m = m * ten + X(digitValue());
        ++i;
        anyTaken = true;
    }
    std::int64_t fractionDigits = 0;
    if (!separator.empty() && text.substr(i).starts_with(separator)) {
        i += separator.size();
        anyTaken = true;
        while (atDigit()) {
            m = m * ten + X(digitValue());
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

    X value = detail::scaleByPowerOfTen(m, exponent - fractionDigits);
    if (negative) {
        value = -value;
    }
    if (masked.raised(Condition::Invalid) || masked.raised(Condition::Overflow)) {
        throw invalid();
    }
    return value;
}

}  // namespace calc
