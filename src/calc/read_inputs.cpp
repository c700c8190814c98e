#include "read_inputs.h"

#include "text_to_number.h"

namespace calc {

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return textToNumberIn<Extended>(text, decimalSeparator);
}

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    return readInputsIn<Extended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
