#include "read_inputs.h"

#include "soft_extended.h"
#include "text_to_number.h"

namespace calc {

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    // Read on the soft-float, whose value is the reference's bit for bit.
    return textToNumberIn<SoftExtended>(text, decimalSeparator).toReference();
}

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    return readInputsIn<SoftExtended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
