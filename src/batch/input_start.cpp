/*
 * Tells a header record from data by folding each field and comparing it whole with the known
 * column names. A byte order mark has to be removed beforehand, or the first field would not
 * match.
 */
#include "input_start.h"

#include <string>

namespace batch {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text folded as far as namesTheColumns promises; other bytes are kept as they are.
std::string folded(std::string_view text) {
    std::string result;
    // Enough for any text: no replacement is longer than the bytes it stands for.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c >= 'A' && c <= 'Z') {
            result += static_cast<char>(c - 'A' + 'a');
        } else if (rest.starts_with("\xC3\x9F") || rest.starts_with("\xE1\xBA\x9E")) {  // ß, ẞ
            result += "ss";
            // Skips the letter's remaining bytes, one for ß and two for ẞ; the loop's own step
            // passes the first.
            i += rest[0] == '\xC3' ? 1 : 2;
        } else if (const unsigned char next = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
                   c == '\xC3' && next >= 0x80 && next <= 0x9E && next != 0x97) {
            // U+00C0 to U+00DE but the multiplication sign: the lower case is 0x20 above.
            result += c;
            // Ä is C3 84 and becomes C3 A4, ä; the lead byte stays the same throughout this range.
            result += static_cast<char>(next + 0x20);
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view firstLine) noexcept {
    if (firstLine.starts_with(kByteOrderMark)) firstLine.remove_prefix(kByteOrderMark.size());
    return firstLine;
}

bool namesTheColumns(const std::array<std::string_view, 5>& fields) {
    // Spelled as folded returns them, in lower case, since only the input is folded.
    static constexpr std::string_view kNames[5][2] = {
        {"l", "länge"}, {"b", "breite"}, {"la", "achsenabstand"}, {"r", "radius"}, {"d", "sicherheitsabstand"}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = folded(fields[i]);
        if (name != kNames[i][0] && name != kNames[i][1]) return false;
    }
    return true;
}

bool namesTheGap(std::string_view field) {
    const std::string name = folded(field);
    return name == "lücke" || name == "gap";
}

// The count is tested first, so the sixth view is read only when the record has six fields.
bool isHeaderRecord(std::size_t count, const std::array<std::string_view, 6>& fields) {
    return (count == 5 || (count == 6 && namesTheGap(fields[5]))) &&
           namesTheColumns({fields[0], fields[1], fields[2], fields[3], fields[4]});
}

}  // namespace batch
