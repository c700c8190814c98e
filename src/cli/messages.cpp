#include "messages.h"

#include <cerrno>
#include <ostream>
#include <string>

#include "answer/utf8.h"
#include "wording/file_failures.h"

namespace cli {

void Messages::report(std::string_view text) const {
    err_ << "parkcalc: " << (terminal_ ? answer::escapedForDisplay(text) : std::string(text)) << '\n';
}

bool flushed(std::ostream& out, const Messages& messages) {
    if (out.flush()) {
        return true;
    }
    // The stream keeps no reason; the system call that failed left its own.
    const int error = errno;
    messages.report(error == 0 ? std::string("Die Ausgabe konnte nicht geschrieben werden.")
                               : "Die Ausgabe konnte nicht geschrieben werden: " + wording::fileFailure(error));
    return false;
}

}  // namespace cli
