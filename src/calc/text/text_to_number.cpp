#include "text/text_to_number.h"

#include "arith/soft_extended.h"

namespace calc {

void detail::notANumber(std::string_view text) {
    throw EConvertError(std::string(text));
}

// Read on the soft-float, whose value is the reference's bit for bit; a value that
// was read is finite.
Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return toReference(textToNumberIn<SoftExtended>(text, decimalSeparator));
}

}  // namespace calc
