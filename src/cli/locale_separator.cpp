#include "locale_separator.h"

#include <clocale>
#include <string_view>

#include "answer/utf8.h"

namespace cli {

std::string localeDecimalSeparator() {
    // When the user's locale cannot be set, the C locale stays and gives ".".
    std::setlocale(LC_ALL, "");
    const std::lconv* conventions = std::localeconv();
    const std::string_view point = conventions && conventions->decimal_point ? conventions->decimal_point : "";
    const std::size_t length = answer::firstCharacterLength(point);
    return length == 0 ? std::string(".") : std::string(point.substr(0, length));
}

}  // namespace cli
