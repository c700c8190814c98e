#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"
#include "failures.h"
#include "parking.h"

namespace calc {

// Each power of ten rounded to the nearest extended value, ties to even, in the three
// tables the value of a number text is scaled with.
struct PowersOfTen {
    std::array<Extended::Parts, 32> units;       // 10^0 .. 10^31
    std::array<Extended::Parts, 16> thirtyTwos;  // 10^(32 i)
    std::array<Extended::Parts, 10> fiveTwelves;  // 10^(512 i), as far as a scale reaches
};
// Worked out once, on first use, from exact powers; safe from any thread.
const PowersOfTen& powersOfTen();

namespace detail {

// Beyond this many digits after the separator the value is zero whatever the exponent,
// so the count may stop growing there.
inline constexpr std::int64_t kFractionDigitsCap = 1 << 20;
// A scale of 10^k with k at or below this gives zero by rule, without dividing.
inline constexpr std::int64_t kZeroScale = -5120;

// M = M*10 + digit with both steps rounded to X. Up to 19 digits every step is exact,
// so those run on integers, which is much faster and gives the same M.
template <class X>
class DigitAccumulator {
public:
    void add(int digit) {
        if (inX_) {
            x_ = x_ * X(10.0) + X(static_cast<double>(digit));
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
    std::uint64_t exact_ = 0;
    bool inX_ = false;
    X x_{};
};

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

// ReadInputs in the arithmetic X: the texts converted in the order L, la, B, R, d,
// each stored as a double at once, so that the first bad text in that order (la
// before B) decides the failure.
template <class X>
ParkingInputs readInputsIn(std::string_view textL, std::string_view textB, std::string_view textLa,
                           std::string_view textR, std::string_view textD, std::string_view separator) {
    ParkingInputs in{};
    in.L = textToNumberIn<X>(textL, separator).toDouble();
    in.la = textToNumberIn<X>(textLa, separator).toDouble();
    in.B = textToNumberIn<X>(textB, separator).toDouble();
    in.R = textToNumberIn<X>(textR, separator).toDouble();
    in.d = textToNumberIn<X>(textD, separator).toDouble();
    return in;
}

}  // namespace calc
