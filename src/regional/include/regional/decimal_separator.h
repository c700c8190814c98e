#pragma once

#include <string>

namespace regional {

// The decimal separator of the user's locale, with which the window reads its fields
// and parkcalc its texts: the first character of the decimal point of the numbers'
// category (LC_NUMERIC) of the locale the environment chooses (LC_ALL, LC_NUMERIC,
// LANG), as the C library's locale data give it, in UTF-8; "." when that locale is
// not installed or its decimal point is not UTF-8. The environment is read anew at
// each call; the process's own locale is left as it was. Not to be called while
// another thread uses the C library's locale, which setlocale changes meanwhile.
std::string decimalSeparator();

}  // namespace regional
