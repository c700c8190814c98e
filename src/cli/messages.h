#pragma once

#include <iosfwd>
#include <string_view>

namespace cli {

// Where parkcalc says what went wrong: each message is one line of err, "parkcalc: "
// and the text. A terminal gets the text as answer::escapedForDisplay shows it, so that
// what the user typed cannot steer it; a file or pipe gets the text exactly.
class Messages {
public:
    Messages(std::ostream& err, bool terminal) noexcept : err_(err), terminal_(terminal) {}

    void report(std::string_view text) const;

private:
    std::ostream& err_;
    bool terminal_;
};

// Flushes out; when that fails, reports it with the reason errno gives, if any, and
// returns false.
bool flushed(std::ostream& out, const Messages& messages);

}  // namespace cli
