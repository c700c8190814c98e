#include "read_inputs.h"

#include "host_fp_shield.h"
#include "text_to_number.h"

namespace calc {

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    const HostFpShield shield;
    return textToNumberIn<Extended>(text, decimalSeparator);
}

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    const HostFpShield shield;
    return readInputsIn<Extended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
