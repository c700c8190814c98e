/*
 * Reads number texts on the soft-float, throwing where numberOfText gives nothing.
 */
#include "text/text_to_number.h"

namespace calc {

// Not a template: textToNumberIn shares it across arithmetics.
void detail::notANumber(std::string_view text) {
    throw EConvertError(text);
}

SoftExtended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return textToNumberIn<SoftExtended>(text, decimalSeparator);
}

}  // namespace calc
