/*
 * Puts messages on the error stream, one line each, and turns a failed output stream into such a
 * message. For a terminal, the text is walked character by character and control or malformed
 * bytes become visible escapes, which also keeps a typed line feed from splitting the line.
 */
#include "messages.h"

#include <ostream>

#include "answer/utf8.h"

namespace cli {

namespace {

char hexDigit(unsigned value) {
    return "0123456789abcdef"[value & 0xF];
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
        // Zero means no short form, so a NUL byte too is written in hex, as \x00.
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

}  // namespace

std::string escapedForTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::size_t length = answer::firstCharacterLength(text);
        // Length 0 marks a malformed start. Only one byte is dropped, so that a well-formed
        // character right after it is still recognised.
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            appendByteEscape(shown, lead);
            text.remove_prefix(1);
            continue;
        }
        const auto second = static_cast<unsigned char>(length == 2 ? text[1] : 0);
        if (lead == 0xC2 && second <= 0x9F) {
            // U+0080 to U+009F, among them the one-byte CSI that some terminals obey.
            shown += {'\\', 'u', '0', '0', hexDigit(second >> 4U), hexDigit(second)};
        } else if (lead == '\\') {
            shown += "\\\\";
        } else {
            shown += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return shown;
}

void Messages::report(std::string_view text) const {
    err_ << "parkcalc: " << (terminal_ ? escapedForTerminal(text) : std::string(text)) << '\n';
}

bool flushed(std::ostream& out, const Messages& messages) {
    // A stream that failed in an earlier write fails here too, so writers need not report it
    // themselves.
    if (out.flush()) {
        return true;
    }
    messages.report("Die Ausgabe konnte nicht geschrieben werden.");
    return false;
}

}  // namespace cli
