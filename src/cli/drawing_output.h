#pragma once

#include <iosfwd>
#include <string>

#include "answer/answer.h"
#include "messages.h"
#include "wording/facts.h"

namespace cli {

// Writes the drawing of the answer's manoeuvre to what path names (see writeToTarget),
// or to out for "-". There is a drawing only for a run that ended on the normal path;
// otherwise, or when it cannot be written, the reason, in German, goes to messages.
// mirror draws it for parking on the left, language names its labels. Returns whether
// the drawing was written.
bool writeDrawing(const answer::Answer& answer, const std::string& path, bool mirror, wording::Language language,
                  std::ostream& out, const Messages& messages);

}  // namespace cli
