#pragma once

// Numbers as the sentences write them, the same on every host: no locale, no grouping,
// the decimal comma in German.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "wording/facts.h"

namespace wording {

// A figure's digits, at most 11 with the sign, built in place: the guide's lines are
// written on a batch's hot path.
class Figure {
public:
    explicit Figure(std::int32_t value) : end_(std::to_chars(digits_, digits_ + kMost, value).ptr) {}
    operator std::string_view() const { return {digits_, static_cast<std::size_t>(end_ - digits_)}; }  // NOLINT(google-explicit-constructor)

    static constexpr std::size_t kMost = 11;

private:
    char digits_[kMost];
    char* end_;
};

// A double rounded to a whole number, all its digits ("6416", "1e300" in full).
std::string wholeNumber(double value);

// A length with one decimal, or none when it is whole: "500", "4,5" in German,
// "4.5" in English.
std::string decimalNumber(double value, Language language);

// A number of tenths with its one decimal, exactly: "6210,9" in German for 62109,
// "6210.9" in English.
std::string inTenths(std::int64_t tenths, Language language);

}  // namespace wording
