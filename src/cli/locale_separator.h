#pragma once

#include <string>

namespace cli {

// The first character of the decimal point of the user's locale (as
// setlocale(LC_ALL, "") chooses it), as UTF-8; "." when the locale cannot be had or
// gives none that is readable. The process stays in the C locale.
std::string localeDecimalSeparator();

}  // namespace cli
