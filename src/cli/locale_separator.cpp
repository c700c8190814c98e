#include "locale_separator.h"

#include <clocale>
#include <string_view>

#include "answer/utf8.h"

namespace cli {

std::string localeDecimalSeparator() {
    // The user's locale is taken only while its decimal point is read, then the C
    // locale again, so that no printf, ours or a library's, writes its numbers with a
    // comma. (newlocale would spare the round trip, but glibc 2.36's keeps a copy of
    // LOCPATH for good, which the leak checker of the sanitizer tests reports.)
    std::string separator = ".";
    if (std::setlocale(LC_ALL, "") == nullptr) {
        return separator;
    }
    const std::lconv* conventions = std::localeconv();
    const std::string_view point = conventions && conventions->decimal_point ? conventions->decimal_point : "";
    if (const std::size_t length = answer::firstCharacterLength(point); length != 0) {
        separator = point.substr(0, length);
    }
    std::setlocale(LC_ALL, "C");
    return separator;
}

}  // namespace cli
