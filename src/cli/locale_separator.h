#pragma once

#include <string>

namespace cli {

// The first character of the decimal point of the user's locale (as
// setlocale(LC_ALL, "") would choose it), as UTF-8; "." when the locale cannot be had
// or gives none that is readable. The process's own locale stays as it is.
std::string localeDecimalSeparator();

}  // namespace cli
