/*
 * Names the page's fields and prepares typed text for quoting. excerpt and trimmed work on UTF-8
 * bytes but keep characters whole: one counts length in UTF-16 units through utf16Units, the other
 * strips white space by matching a table at either end. excerpt returns a copy, whereas trimmed
 * returns a view into the caller's text, which must outlive it.
 */
#include "wording/fields.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace wording {

std::string_view fieldName(Field field, Language language) {
    const bool english = language == Language::English;
    switch (field) {
        case Field::Length: return english ? "Length" : "Länge";
        case Field::Width: return english ? "Width" : "Breite";
        case Field::Wheelbase: return english ? "Wheelbase" : "Achsenabstand";
        case Field::TurningRadius: return english ? "Turning radius" : "Radius";
        case Field::TurningCircle: return english ? "Turning circle" : "Wendekreis";
        case Field::SafetyDistance: return english ? "Safety distance" : "Sicherheitsabstand";
        case Field::Gap: break;
    }
    return english ? "Gap" : "Parklücke";
}

namespace {

// The limit covers the typed text alone; the "…" comes on top of it.
constexpr std::size_t kQuotedUnits = 60;

// The UTF-16 code units of the character whose UTF-8 sequence starts with the byte:
// two beyond U+FFFF, none for a continuation byte, which belongs to the character
// before it.
std::size_t utf16Units(unsigned char byte) {
    // Continuation bytes have the bit form 10xxxxxx, and the mask keeps just those top two bits.
    // "ä" (C3 A4) thus counts 1 + 0, a four-byte emoji 2 + 0 + 0 + 0.
    if ((byte & 0xC0U) == 0x80U) return 0;
    return byte >= 0xF0U ? 2 : 1;
}

// The white space of ECMAScript's trim(), in UTF-8.
constexpr std::array<std::string_view, 25> kWhiteSpace{
    "\t", "\n", "\v", "\f", "\r", " ", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
    "\uFEFF"};

// Gives the size in bytes of the white space found, one to three, or 0 for none. No entry of the
// table is empty, so 0 reliably ends the loops in trimmed.
std::size_t whiteSpaceAtStart(std::string_view text) {
    for (const std::string_view space : kWhiteSpace) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

std::size_t whiteSpaceAtEnd(std::string_view text) {
    for (const std::string_view space : kWhiteSpace) {
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string excerpt(std::string_view typed) {
    // units is the length so far in UTF-16 units; cut is the byte offset just behind the last
    // character that fits.
    std::size_t units = 0, cut = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const std::size_t more = utf16Units(static_cast<unsigned char>(typed[i]));
        if (more == 0) continue;
        // A text of exactly 60 units passes whole. With 59 units taken, an emoji makes 59 + 2 =
        // 61, so the text ends before it, at cut.
        if (units + more > kQuotedUnits) {
            return std::string(typed.substr(0, cut)) + "…";
        }
        units += more;
        // The character's continuation bytes must come along, or the excerpt would end in broken
        // UTF-8.
        cut = i + 1;
        while (cut < typed.size() && utf16Units(static_cast<unsigned char>(typed[cut])) == 0) ++cut;
    }
    return std::string(typed);
}

// One character goes per round, so mixed runs of white space vanish too. A text of nothing else
// becomes empty in the first loop, and the second then finds nothing to remove.
std::string_view trimmed(std::string_view typed) {
    while (const std::size_t space = whiteSpaceAtStart(typed)) typed.remove_prefix(space);
    while (const std::size_t space = whiteSpaceAtEnd(typed)) typed.remove_suffix(space);
    return typed;
}

}  // namespace wording
