#include "calc/read_inputs.h"

#include "extended.h"
#include "host_fp_shield.h"
#include "read_inputs_generic.h"

namespace calc {

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    const HostFpShield shield;
    return readInputsIn<Extended>(textL, textB, textLa, textR, textD, decimalSeparator);
}

}  // namespace calc
