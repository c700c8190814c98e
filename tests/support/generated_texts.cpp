/*
 * Writes numbers as texts for the tests that read input: plausible millimetres in several
 * notations, extreme values, and texts damaged by random edits. Sets of five such texts form a
 * click, and batch records mix clicks with grid and extreme records by index. Pieces are joined as
 * views into a new string, and the choices come from the caller's generator, so the order of draws
 * is part of the result.
 */
#include "generated_texts.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace calc::testing {

namespace {

std::string digits(std::int64_t n) { return std::to_string(n); }

// Joined by appending only: g++ 12 at -O3 warns falsely (-Wrestrict) about string
// inserts at the front, which operator+ may use.
std::string join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// n / 10^decimals written out with the separator, e.g. (45005, 1) -> "4500,5".
std::string withDecimals(std::int64_t n, int decimals, const std::string& sep) {
    const std::string text = digits(n);
    if (decimals == 0) {
        return text;
    }
    const auto places = static_cast<std::size_t>(decimals);
    // Pads so that at least one digit stands before the separator: (5, 3) becomes "0005" and then
    // "0,005". n must not be negative, as its sign would land among the zeros.
    const std::string padded = text.size() > places ? text : join({std::string(places + 1 - text.size(), '0'), text});
    const std::string_view all(padded);
    return join({all.substr(0, all.size() - places), sep, all.substr(all.size() - places)});
}

std::string exponentMark(Random& random) { return random.chance(50) ? "e" : "E"; }

}  // namespace

std::string writtenNumber(Random& random, std::int64_t lo, std::int64_t hi, const std::string& sep) {
    const std::int64_t mm = random.between(lo, hi);
    std::string body;
    // The exponent forms keep the value: 4500 may appear as "4,500e3", "45,00e+02" or "450000e-2".
    // Cases 2 and 3 add a fraction, so the result can exceed hi by less than one.
    switch (random.between(0, 6)) {
        case 0:
        case 1: body = digits(mm); break;
        case 2: body = withDecimals(mm * 10 + random.between(0, 9), 1, sep); break;
        case 3: body = withDecimals(mm * 1000 + random.between(0, 999), 3, sep); break;
        case 4: body = join({withDecimals(mm, 3, sep), exponentMark(random), "3"}); break;
        case 5: body = join({withDecimals(mm, 2, sep), exponentMark(random), "+02"}); break;
        default: body = join({digits(mm * 100), exponentMark(random), "-2"}); break;
    }
    const char* sign = random.chance(5) ? "+" : "";
    // "5," is 5
    const bool trailingSeparator =
        random.chance(5) && body.find(sep) == std::string::npos && body.find_first_of("eE") == std::string::npos;
    // Like the draw for the trailing separator, which stands first in its condition, this one is
    // made whatever the body looks like.
    const bool spaced = random.chance(5);
    return join({spaced ? " " : "", sign, body, trailingSeparator ? sep : "", spaced ? "  " : ""});
}

std::string wideRangeNumber(Random& random, const std::string& sep) {
    std::string mantissa;
    // Up to 25 digits are more than a 64-bit significand can hold, so reading them can require
    // rounding.
    const auto length = random.between(1, 25);
    for (std::int64_t i = 0; i < length; ++i) {
        mantissa += static_cast<char>('0' + random.between(0, 9));
    }
    // Both ends are possible, so the separator may come before the first digit or after the last.
    const auto point = static_cast<std::size_t>(random.between(0, length));
    if (random.chance(70)) {
        const std::string_view digitsOnly(mantissa);
        mantissa = join({digitsOnly.substr(0, point), sep, digitsOnly.substr(point)});
    }
    const char* sign = random.chance(30) ? "-" : "";
    if (!random.chance(80)) {
        return join({sign, mantissa});
    }
    // Exponents cluster around where values leave the double and extended ranges.
    static constexpr std::int64_t kCentres[] = {0, 308, -308, -324, 4932, -4951, 4999, -5120, 500};
    // The upper index 8 must follow the table's length of nine.
    const std::int64_t centre = kCentres[random.between(0, 8)];
    const std::int64_t exponent = centre + random.between(-30, 30);
    const char* exponentSign = exponent < 0 ? "-" : random.chance(50) ? "+" : "";
    // The sign is written separately from the absolute value: centre -308 with an offset of 10
    // gives "e-298".
    return join({sign, mantissa, exponentMark(random), exponentSign, digits(exponent < 0 ? -exponent : exponent)});
}

std::string mutated(Random& random, std::string text, const std::string& sep) {
    static const std::string kAlphabet[] = {"0", "1", "5", "9", ",", ".", "e", "E", "+", "-", " ",
                                            "\t", "x", "\xC3\xA4", "\xE2\x80\xAF", "\xFF", "00000000000000000000"};
    constexpr std::int64_t kLetters = sizeof kAlphabet / sizeof kAlphabet[0];
    const auto edits = random.between(1, 4);
    for (std::int64_t e = 0; e < edits; ++e) {
        const std::string piece = random.chance(10) ? sep : kAlphabet[random.between(0, kLetters - 1)];
        // The position counts bytes, so an edit can split a multi-byte character. It may also
        // equal the size, which leaves after empty.
        const auto at = static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(text.size())));
        const std::string_view before = std::string_view(text).substr(0, at);
        const std::string_view after = std::string_view(text).substr(at);
        // Inserts, deletes, replaces or repeats. Taking substr(1) of an empty view would throw,
        // hence the checks for empty. Repeating two bytes at position 1 turns "4500" into
        // "450500". The views point into text, which is safe to assign because join has built its
        // own string by then.
        switch (random.between(0, 3)) {
            case 0: text = join({before, piece, after}); break;
            case 1: text = join({before, after.substr(after.empty() ? 0 : 1)}); break;
            case 2: text = join({before, piece, after.substr(after.empty() ? 0 : 1)}); break;
            default: text = join({before, after.substr(0, static_cast<std::size_t>(random.between(1, 4))), after}); break;
        }
    }
    return text;
}

std::string anyNumberText(Random& random, const std::string& sep) {
    // A quarter plausible, a quarter extreme, and half of either kind with edits.
    switch (random.between(0, 3)) {
        case 0: return writtenNumber(random, 0, 9000, sep);
        case 1: return wideRangeNumber(random, sep);
        default: return mutated(random, random.chance(50) ? writtenNumber(random, 0, 9000, sep) : wideRangeNumber(random, sep), sep);
    }
}

std::array<std::string, 5> clickTexts(Random& random, const std::string& sep) {
    // Drawn first because the radius depends on it: a wheelbase of 2700 allows 2430 to 7020.
    // Passing la as both bounds below fixes the whole millimetres but leaves the notation random.
    const std::int64_t la = random.between(1800, 3500);
    std::array<std::string, 5> texts = {
        writtenNumber(random, 2500, 6000, sep),
        writtenNumber(random, 1400, 2200, sep),
        writtenNumber(random, la, la, sep),
        writtenNumber(random, la * 9 / 10, la * 26 / 10, sep),
        writtenNumber(random, 0, 1500, sep),
    };
    // One click in five gets a single field that may be extreme or not a number at all.
    if (random.chance(20)) {
        texts[static_cast<std::size_t>(random.between(0, 4))] = anyNumberText(random, sep);
    }
    return texts;
}

std::array<std::string, 5> batchRecordTexts(Random& random, std::int64_t index) {
    const std::string sep = ",";
    // Of ten successive indices, six are clicks, one is a grid record, two are extreme and one is
    // arbitrary. Apart from the grid, the texts depend on the generator's state, so repeating a
    // record means repeating the draws before it.
    switch (index % 10) {
        case 6: {
            // The grid, whose round values show the regime's last bits.
            const calc::ParkingInputs g = gridRecord(static_cast<int>(index / 10 % kGridRecords));
            // The grid's values are whole numbers, so the cast loses nothing.
            const auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
            return {text(g.L), text(g.B), text(g.la), text(g.R), text(g.d)};
        }
        case 7:
        case 8: {
            std::array<std::string, 5> texts;
            for (auto& t : texts) t = wideRangeNumber(random, sep);
            return texts;
        }
        case 9: {
            std::array<std::string, 5> texts;
            for (auto& t : texts) t = anyNumberText(random, sep);
            return texts;
        }
        default: return clickTexts(random, sep);
    }
}

}  // namespace calc::testing
