#include "text_to_number.h"

namespace calc {

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return textToNumberIn<Extended>(text, decimalSeparator);
}

}  // namespace calc
