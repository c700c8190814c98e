#include "generated_texts.h"

#include <cstddef>

namespace calc::testing {

namespace {

std::string digits(std::int64_t n) { return std::to_string(n); }

// n / 10^decimals written out with the separator, e.g. (45005, 1) -> "4500,5".
std::string withDecimals(std::int64_t n, int decimals, const std::string& sep) {
    const std::string text = digits(n);
    if (decimals == 0) {
        return text;
    }
    const auto places = static_cast<std::size_t>(decimals);
    const std::string padded = text.size() > places ? text : std::string(places + 1 - text.size(), '0') + text;
    return padded.substr(0, padded.size() - places) + sep + padded.substr(padded.size() - places);
}

std::string exponentMark(Random& random) { return random.chance(50) ? "e" : "E"; }

}  // namespace

std::string writtenNumber(Random& random, std::int64_t lo, std::int64_t hi, const std::string& sep) {
    const std::int64_t mm = random.between(lo, hi);
    std::string body;
    switch (random.between(0, 6)) {
        case 0:
        case 1: body = digits(mm); break;
        case 2: body = withDecimals(mm * 10 + random.between(0, 9), 1, sep); break;
        case 3: body = withDecimals(mm * 1000 + random.between(0, 999), 3, sep); break;
        case 4: body = withDecimals(mm, 3, sep) + exponentMark(random) + "3"; break;
        case 5: body = withDecimals(mm, 2, sep) + exponentMark(random) + "+02"; break;
        default: body = digits(mm * 100) + exponentMark(random) + "-2"; break;
    }
    if (random.chance(5)) {
        body.insert(0, "+");
    }
    if (random.chance(5) && body.find(sep) == std::string::npos) {
        body += sep;  // "5," is 5
    }
    if (random.chance(5)) {
        body = " " + body + "  ";
    }
    return body;
}

std::string wideRangeNumber(Random& random, const std::string& sep) {
    std::string mantissa;
    const auto length = random.between(1, 25);
    for (std::int64_t i = 0; i < length; ++i) {
        mantissa += static_cast<char>('0' + random.between(0, 9));
    }
    const auto point = static_cast<std::size_t>(random.between(0, length));
    if (random.chance(70)) {
        mantissa.insert(point, sep);
    }
    std::string text = random.chance(30) ? "-" + mantissa : mantissa;
    if (random.chance(80)) {
        // Exponents cluster around where values leave the double and extended ranges.
        static constexpr std::int64_t kCentres[] = {0, 308, -308, -324, 4932, -4951, 4999, -5120, 500};
        const std::int64_t centre = kCentres[random.between(0, 8)];
        const std::int64_t exponent = centre + random.between(-30, 30);
        text += exponentMark(random) + (exponent < 0 ? "-" : random.chance(50) ? "+" : "") +
                digits(exponent < 0 ? -exponent : exponent);
    }
    return text;
}

std::string mutated(Random& random, std::string text, const std::string& sep) {
    static const std::string kAlphabet[] = {"0", "1", "5", "9", ",", ".", "e", "E", "+", "-", " ",
                                            "\t", "x", "\xC3\xA4", "\xE2\x80\xAF", "\xFF", "00000000000000000000"};
    constexpr std::int64_t kLetters = sizeof kAlphabet / sizeof kAlphabet[0];
    const auto edits = random.between(1, 4);
    for (std::int64_t e = 0; e < edits; ++e) {
        const std::string piece = random.chance(10) ? sep : kAlphabet[random.between(0, kLetters - 1)];
        const auto at = static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(text.size())));
        switch (random.between(0, 3)) {
            case 0: text.insert(at, piece); break;
            case 1:
                if (at < text.size()) text.erase(at, 1);
                break;
            case 2:
                if (at < text.size()) text.replace(at, 1, piece);
                break;
            default: text.insert(at, text.substr(at, static_cast<std::size_t>(random.between(1, 4)))); break;
        }
    }
    return text;
}

std::string anyNumberText(Random& random, const std::string& sep) {
    switch (random.between(0, 3)) {
        case 0: return writtenNumber(random, 0, 9000, sep);
        case 1: return wideRangeNumber(random, sep);
        default: return mutated(random, random.chance(50) ? writtenNumber(random, 0, 9000, sep) : wideRangeNumber(random, sep), sep);
    }
}

std::array<std::string, 5> clickTexts(Random& random, const std::string& sep) {
    const std::int64_t la = random.between(1800, 3500);
    std::array<std::string, 5> texts = {
        writtenNumber(random, 2500, 6000, sep),
        writtenNumber(random, 1400, 2200, sep),
        writtenNumber(random, la, la, sep),
        writtenNumber(random, la * 9 / 10, la * 26 / 10, sep),
        writtenNumber(random, 0, 1500, sep),
    };
    if (random.chance(20)) {
        texts[static_cast<std::size_t>(random.between(0, 4))] = anyNumberText(random, sep);
    }
    return texts;
}

}  // namespace calc::testing
