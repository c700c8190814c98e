#pragma once

#include <iosfwd>
#include <string>

#include "answer.h"

namespace cli {

// Writes the drawing of the answer's manoeuvre to the file at path, whole or not at
// all, or to out for "-". There is a drawing only for a run that ended on the normal
// path; otherwise, or when the file cannot be written, nothing is written and err
// gets the reason in German. Returns whether the drawing was written.
bool writeDrawing(const Answer& answer, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace cli
