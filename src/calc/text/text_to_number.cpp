/*
 * Throws the EConvertError through which the header's reader templates reject a text.
 */
#include "text/text_to_number.h"

namespace calc {

void detail::notANumber(std::string_view text) {
    throw EConvertError(text);
}

}  // namespace calc
