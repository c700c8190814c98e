#include "text_to_number.h"

#include "soft_extended.h"

namespace calc {

void detail::notANumber(std::string_view text) {
    throw EConvertError(std::string(text));
}

// Read on the soft-float, whose value is the reference's bit for bit; a value that
// was read is finite.
Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return textToNumberIn<SoftExtended>(text, decimalSeparator).toReference();
}

}  // namespace calc
