#include "read_inputs.h"

#include "text_to_number.h"

namespace calc {

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return textToNumberIn<Extended>(text, decimalSeparator);
}

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    // The order decides which text the message names when several are bad: la before B.
    ParkingInputs in{};
    in.L = TextToNumber(textL, decimalSeparator).toDouble();
    in.la = TextToNumber(textLa, decimalSeparator).toDouble();
    in.B = TextToNumber(textB, decimalSeparator).toDouble();
    in.R = TextToNumber(textR, decimalSeparator).toDouble();
    in.d = TextToNumber(textD, decimalSeparator).toDouble();
    return in;
}

}  // namespace calc
