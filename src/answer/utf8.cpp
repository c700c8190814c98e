#include "answer/utf8.h"

#include <cstdint>
#include <cstring>

namespace answer {

namespace {

char hexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xFU];
}

// The short escapes of C, for the control characters that have one.
char shortEscape(unsigned char byte) {
    switch (byte) {
        case '\a': return 'a';
        case '\b': return 'b';
        case '\t': return 't';
        case '\n': return 'n';
        case '\v': return 'v';
        case '\f': return 'f';
        case '\r': return 'r';
        case 0x1B: return 'e';
        default: return 0;
    }
}

void appendByteEscape(std::string& shown, unsigned char byte) {
    if (const char letter = shortEscape(byte)) {
        shown += {'\\', letter};
    } else {
        shown += {'\\', 'x', hexDigit(byte >> 4U), hexDigit(byte)};
    }
}

// The code point of a well-formed character of two or three bytes, 0 for others.
char32_t codePointOf(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
    if (character.size() == 2) return (byte(0) & 0x1FU) << 6U | (byte(1) & 0x3FU);
    if (character.size() == 3) return (byte(0) & 0x0FU) << 12U | (byte(1) & 0x3FU) << 6U | (byte(2) & 0x3FU);
    return 0;
}

// Characters a terminal or a browser obeys rather than shows: the C1 controls, among
// them the one-byte CSI some terminals take, and the bidirectional controls, which
// reorder the text after them (a quoted text could turn the rest of a message around).
bool steersTheDisplay(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::size_t firstCharacterLength(std::string_view bytes) noexcept {
    if (bytes.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range the second byte must lie in excludes overlong forms, surrogates and
    // code points beyond U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        // Records are nearly all ASCII, which is passed over eight bytes at a time where
        // it can be and otherwise without a call per byte.
        std::uint64_t word = 0;
        if (bytes.size() >= sizeof word) {
            std::memcpy(&word, bytes.data(), sizeof word);
            if ((word & 0x8080808080808080U) == 0) {
                bytes.remove_prefix(sizeof word);
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes.front()) < 0x80) {
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t length = firstCharacterLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string escapedForDisplay(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = firstCharacterLength(text);
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            appendByteEscape(shown, lead);
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (const char32_t c = codePointOf(character); steersTheDisplay(c)) {
            shown += {'\\', 'u', hexDigit(c >> 12U), hexDigit(c >> 8U), hexDigit(c >> 4U), hexDigit(c)};
        } else if (lead == '\\') {
            shown += "\\\\";
        } else {
            shown += character;
        }
        text.remove_prefix(length);
    }
    return shown;
}

}  // namespace answer
