#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace calc {

// The decimal text of an extended value, kept in place: the longest has 29 characters
// ("-1.18973149535723176502e+4932"), and on the heap each cost a batch an allocation.
class DecimalText {
public:
    static constexpr std::size_t kCapacity = 31;

    DecimalText() = default;
    // Throws std::length_error for a text longer than kCapacity.
    DecimalText(std::string_view text) {  // NOLINT(google-explicit-constructor)
        if (text.size() > kCapacity) {
            throw std::length_error("decimal text too long");
        }
        size_ = static_cast<std::uint8_t>(text.copy(text_, text.size()));
    }
    DecimalText(const char* text) : DecimalText(std::string_view(text)) {}         // NOLINT(google-explicit-constructor)
    DecimalText(const std::string& text) : DecimalText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

    operator std::string_view() const noexcept { return {text_, size_}; }  // NOLINT(google-explicit-constructor)
    std::string str() const { return std::string(text_, size_); }

    friend bool operator==(const DecimalText& a, const DecimalText& b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }

private:
    char text_[kCapacity] = {};
    std::uint8_t size_ = 0;
};

}  // namespace calc
