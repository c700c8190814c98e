#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

// Where parkcalc says what went wrong: each message is one line of err, "parkcalc: "
// and the text. A terminal gets the text as escapedForTerminal shows it, so that what
// the user typed cannot steer it; a file or pipe gets the text exactly.
class Messages {
public:
    Messages(std::ostream& err, bool terminal) noexcept : err_(err), terminal_(terminal) {}

    void report(std::string_view text) const;

private:
    std::ostream& err_;
    bool terminal_;
};

// The text with every byte that is a control character or not part of well-formed
// UTF-8 written out in C style: \a \b \t \n \v \f \r \e for those control characters,
// \xNN (two lower-case hex digits) for the other C0 bytes, DEL and each byte of
// malformed UTF-8, \u0080 to \u009f for the C1 control characters, and \\ for the
// backslash itself so that the escapes cannot be confused with typed text.
std::string escapedForTerminal(std::string_view text);

// Flushes out; when that fails, reports it and returns false.
bool flushed(std::ostream& out, const Messages& messages);

}  // namespace cli
