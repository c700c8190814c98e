#pragma once

// Why parkcalc could not write a file or its standard output, in German, as it says
// all its messages.

#include <string>

namespace wording {

// The reason for the errno value error: "Die Datei würde zu groß." for EFBIG,
// "Systemfehler N." for one without words of its own.
std::string fileFailure(int error);

}  // namespace wording
