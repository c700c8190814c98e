#pragma once

#include <string>

namespace cli {

// Adopts the user's locale (setlocale(LC_ALL, "")) and returns the first character of
// its decimal point, as UTF-8; "." when the locale gives none that is readable.
std::string localeDecimalSeparator();

}  // namespace cli
