#include "regional/decimal_separator.h"

#include <clocale>
#include <string_view>

#include "answer/utf8.h"

namespace regional {

std::string decimalSeparator() {
    // The user's locale is taken only while its decimal point is read, then the one
    // before again: parkcalc stays in the C locale, so that no printf, its own or a
    // library's, writes numbers with a comma, and the window in the one Qt chose.
    // (newlocale would spare the round trip, but glibc 2.36's keeps a copy of LOCPATH
    // for good, which the leak checker of the sanitizer tests reports.)
    const char* const current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string before = current != nullptr ? current : "C";
    std::string separator = ".";
    if (std::setlocale(LC_NUMERIC, "") == nullptr) {
        return separator;
    }
    const std::lconv* conventions = std::localeconv();
    const std::string_view point = conventions && conventions->decimal_point ? conventions->decimal_point : "";
    if (const std::size_t length = answer::firstCharacterLength(point); length != 0) {
        separator = point.substr(0, length);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
    return separator;
}

}  // namespace regional
