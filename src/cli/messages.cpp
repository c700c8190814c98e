#include "messages.h"

#include <ostream>

#include "answer/utf8.h"

namespace cli {

void Messages::report(std::string_view text) const {
    err_ << "parkcalc: " << (terminal_ ? answer::escapedForDisplay(text) : std::string(text)) << '\n';
}

bool flushed(std::ostream& out, const Messages& messages) {
    if (out.flush()) {
        return true;
    }
    messages.report("Die Ausgabe konnte nicht geschrieben werden.");
    return false;
}

}  // namespace cli
