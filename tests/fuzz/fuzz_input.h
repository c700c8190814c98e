#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/failures.h"
#include "expected_texts.h"

namespace calc::fuzzing {

// A fuzz input: the first byte chooses the decimal separator, the rest holds up to
// five texts separated by newlines (missing ones are empty), so that the corpus
// files stay readable.
struct FuzzInput {
    std::string separator;
    std::array<std::string, 5> texts;
};

inline FuzzInput decode(const std::uint8_t* data, std::size_t size) {
    static const char* const kSeparators[] = {",", ".", "\xC2\xB7", ""};
    FuzzInput input;
    if (size == 0) {
        input.separator = ",";
        return input;
    }
    input.separator = kSeparators[data[0] % 4];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t field = 0; field < 5 && !rest.empty(); ++field) {
        const std::size_t end = field < 4 ? rest.find('\n') : std::string_view::npos;
        input.texts[field] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return input;
}

// A broken property is a finding: say which and stop, so libFuzzer keeps the input.
[[noreturn]] inline void violated(const std::string& property, const std::string& detail) {
    std::fprintf(stderr, "property violated: %s\n%s\n", property.c_str(), detail.c_str());
    std::abort();
}

inline void require(bool holds, const std::string& property, const std::string& detail = "") {
    if (!holds) {
        violated(property, detail);
    }
}

// Every failure is one of the four kinds with its fixed message (an EConvertError
// quotes a text, which the caller checks).
inline void requireKnownFailure(const std::string& kind, const std::string& message) {
    if (kind == "EInvalidOp") {
        require(message == expected::kInvalidOp, "EInvalidOp message", message);
    } else if (kind == "EZeroDivide") {
        require(message == expected::kZeroDivide, "EZeroDivide message", message);
    } else if (kind == "EOverflow") {
        require(message == expected::kOverflow, "EOverflow message", message);
    } else {
        require(kind == "EConvertError", "one of the four failure kinds", kind);
    }
}

}  // namespace calc::fuzzing
