#pragma once

// Number texts read as the old run-time library reads them, in the host's unit: digits
// accumulated as M = M*10 + digit, each step rounded, then scaled by three table
// factors, then negated for "-".

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "plain_arith.h"

namespace plain {

// 10^k to the nearest value of the unit, for k = i, 32 i and 512 i.
template <class U>
struct PowersOfTen {
    using Real = typename U::Real;
    std::array<Real, 32> units;
    std::array<Real, 16> thirtyTwos;
    std::array<Real, 10> fiveTwelves;

    static const PowersOfTen& tables() {
        static const PowersOfTen powers = [] {
            PowersOfTen p;
            fill(p.units, 1);
            fill(p.thirtyTwos, 32);
            fill(p.fiveTwelves, 512);
            return p;
        }();
        return powers;
    }

private:
    // strtold and strtod round correctly; beyond a double's range the double is infinite.
    template <std::size_t N>
    static void fill(std::array<Real, N>& table, int step) {
        for (std::size_t i = 0; i < N; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "1e%d", step * static_cast<int>(i));
            table[i] = static_cast<Real>(std::strtold(text, nullptr));
        }
    }
};

// The value of the text; Failed{ConvertError, text} when it is no number or invalid
// operation or overflow arises while forming it. The separator is one UTF-8 character.
template <class U>
Num<U> textToNumber(std::string_view text, std::string_view separator) {
    using N = Num<U>;
    std::size_t i = 0;
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    const auto atDigit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    const auto notANumber = [&] { return Failed{Kind::ConvertError, text}; };
    try {
        N m = 0.0L;
        std::size_t digits = 0, fractionDigits = 0;
        const auto accumulate = [&] {
            for (; atDigit(); ++i, ++digits) m = m * N(10) + N(text[i] - '0');
        };
        while (at(' ')) ++i;
        const bool negative = at('-');
        if (at('+') || at('-')) ++i;
        accumulate();
        const std::size_t wholeDigits = digits;
        bool separated = false;
        if (!separator.empty() && text.substr(i).starts_with(separator)) {
            i += separator.size();
            separated = true;
            accumulate();
            fractionDigits = digits - wholeDigits;
        }
        if (wholeDigits == 0 && !separated) throw notANumber();
        std::int64_t exponent = 0;
        if (at('E') || at('e')) {
            ++i;
            const bool negativeExponent = at('-');
            if (at('+') || at('-')) ++i;
            for (; atDigit() && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
            if (negativeExponent) exponent = -exponent;
        }
        while (at(' ')) ++i;
        if (i != text.size()) throw notANumber();

        const std::int64_t scale = exponent - static_cast<std::int64_t>(fractionDigits);
        if (scale <= -5120) {
            m = 0.0L;
        } else {
            const bool down = scale < 0;
            const auto n = static_cast<std::size_t>(down ? -scale : scale);
            const PowersOfTen<U>& powers = PowersOfTen<U>::tables();
            for (const auto factor : {powers.units[n % 32], powers.thirtyTwos[n / 32 % 16], powers.fiveTwelves[n / 512]}) {
                if (factor != 1) m = down ? m / factor : m * factor;
            }
        }
        return negative ? -m : m;
    } catch (const Failed& failed) {
        if (failed.kind != Kind::ConvertError) throw notANumber();
        throw;
    }
}

}  // namespace plain
