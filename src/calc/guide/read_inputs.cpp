#include "calc/read_inputs.h"

#include "guide/read_inputs_generic.h"
#include "arith/soft_extended.h"

namespace calc {

// Read on the soft-float, whose values are the reference's bit for bit; it does no
// floating-point arithmetic that a host mode could change or trap, so it needs no shield.
ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    return readInputsIn<SoftExtended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
