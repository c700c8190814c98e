#include "locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

#include "answer/utf8.h"

namespace cli {

std::string localeDecimalSeparator() {
    // The user's locale is looked at, not adopted: the process stays in the C locale,
    // so that no printf, ours or a library's, writes its numbers with a comma.
    const locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return ".";
    }
    const char* const radix = nl_langinfo_l(RADIXCHAR, user);
    const std::string_view point = radix != nullptr ? radix : "";
    const std::size_t length = answer::firstCharacterLength(point);
    std::string separator = length == 0 ? std::string(".") : std::string(point.substr(0, length));
    freelocale(user);
    return separator;
}

}  // namespace cli
