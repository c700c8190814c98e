#include "calc/read_inputs.h"

#include "host_fp_shield.h"
#include "read_inputs_generic.h"
#include "soft_extended.h"

namespace calc {

// Read on the soft-float, whose values are the reference's bit for bit.
ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    const HostFpShield shield;
    return readInputsIn<SoftExtended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
