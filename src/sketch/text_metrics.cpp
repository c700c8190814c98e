/*
 * Measures UTF-8 text from fixed advance tables and breaks it into lines by those widths, so no
 * font has to be loaded. Text is read one code point at a time, each is looked up as an advance in
 * 2048ths of an em, and the sum is scaled to the font size. Both line breakers measure through the
 * same width function, so their breaks agree with the widths a caller measures itself. Nothing is
 * kept between calls.
 */
#include "text_metrics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace sketch {

namespace {

// DejaVu Sans Book and Bold, advances in 2048ths of an em, for U+0020 to U+007E.
constexpr std::array<std::uint16_t, 95> kBook{
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
// Must keep the same order and length as kBook, because one index, the code point less 0x20,
// serves both tables.
constexpr std::array<std::uint16_t, 95> kBold{
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,  1425, 1425, 1425,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399,
    1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579,
    1483, 1485, 936,  748,  936,  1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362,
    702,  2134, 1458, 1407, 1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};

// Advances for a character outside the two ASCII tables, in the same 2048ths of an em.
struct Wide {
    char32_t code;
    std::uint16_t book, bold;
};
// The other characters the labels use.
constexpr std::array<Wide, 15> kOthers{{{U'ä', 1255, 1382},
                                        {U'ö', 1253, 1407},
                                        {U'ü', 1298, 1458},
                                        {U'Ä', 1401, 1585},
                                        {U'Ö', 1612, 1741},
                                        {U'Ü', 1499, 1663},
                                        {U'ß', 1290, 1473},
                                        {U'°', 1024, 1024},
                                        {U'·', 651, 778},
                                        {U'–', 1024, 1024},
                                        {U'…', 2048, 2048},
                                        {U'’', 651, 778},
                                        {U'“', 1061, 1346},
                                        {U'”', 1061, 1346},
                                        {U'„', 1061, 1346}}};

constexpr double kUnitsPerEm = 2048;

// The code point starting at text[i], and how many bytes it takes; a malformed byte
// counts as one character of its own.
std::pair<char32_t, std::size_t> decoded(std::string_view text, std::size_t i) {
    // Goes through unsigned char because plain char may be signed, and bytes from 0x80 up would
    // then fail the range tests below.
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length. A continuation byte (0x80 to 0xBF) found here starts
    // nothing and takes the last branch, length 1.
    const std::size_t length = byte < 0x80U ? 1 : byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
    // A sequence cut off by the end of the text is also taken as a single byte, which keeps the
    // loop below from reading past the end.
    if (length == 1 || i + length > text.size()) return {byte, 1};
    // The mask drops the length bits of the lead byte. For "ä", bytes C3 A4, it is 0x1F and leaves
    // 3; the loop then makes 3 * 64 + 0x24 = 228, which is U+00E4.
    char32_t code = byte & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    return {code, length};
}

std::uint16_t advance(char32_t code, bool bold) {
    if (code >= 0x20 && code < 0x7F) return (bold ? kBold : kBook)[code - 0x20];
    for (const Wide& other : kOthers) {
        if (other.code == code) return bold ? other.bold : other.book;
    }
    // Controls, U+007F and unlisted characters end here, at 1767 units in Book or 2038 in Bold.
    return (bold ? kBold : kBook)['M' - 0x20];
}

}  // namespace

double TextMetrics::width(std::string_view text, double font, bool bold) {
    double units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto [code, length] = decoded(text, i);
        units += advance(code, bold);
        i += length;
    }
    // "aa" in Book is 2 * 1255 = 2510 units, so at 16 px it is about 19.6 px wide.
    return units / kUnitsPerEm * font;
}

std::vector<std::string> wrapped(std::string_view text, double font, bool bold, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    // The bound is <= so that an empty text still makes one pass and an empty word after a
    // trailing space is seen. After the last word, from becomes size + 1 and the loop ends.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t space = std::min(text.find(' ', from), text.size());
        const std::string_view word = text.substr(from, space - from);
        const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The test for an empty line lets a word wider than maxWidth start a line without an empty
        // one being pushed before it.
        if (!line.empty() && TextMetrics::width(longer, font, bold) > maxWidth) {
            lines.push_back(line);
            line = std::string(word);
        } else {
            line = longer;
        }
        from = space + 1;
    }
    // The line still being filled has not been stored yet; an empty text therefore returns one
    // empty line, not an empty vector.
    lines.push_back(line);
    return lines;
}

// Tries each space as the end of the first line and solves the remainder recursively with one line
// fewer. The tries multiply with the number of spaces and lines, so it suits short labels.
std::vector<std::string> balancedLines(std::string_view text, double font, bool bold, std::size_t maxLines) {
    std::vector<std::string> best{std::string(text)};
    if (maxLines < 2) return best;
    double narrowest = TextMetrics::width(text, font, bold);
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
        const std::string_view first = text.substr(0, space);
        auto rest = balancedLines(text.substr(space + 1), font, bold, maxLines - 1);
        double widest = TextMetrics::width(first, font, bold);
        for (const std::string& line : rest) widest = std::max(widest, TextMetrics::width(line, font, bold));
        // Strictly narrower, so a tie keeps the earlier result, and the unsplit text stays unless
        // a break really helps. "aa bb cc" on two lines in Book: "aa" / "bb cc" is 5503 units
        // wide, "aa bb" / "cc" 5761, so the first wins.
        if (widest < narrowest) {
            narrowest = widest;
            rest.insert(rest.begin(), std::string(first));
            best = std::move(rest);
        }
    }
    return best;
}

}  // namespace sketch
