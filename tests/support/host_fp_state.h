#pragma once

#include <cfenv>
#include <cstdint>

#include "x87_extended.h"

namespace calc::testing {

// The floating-point state a careless caller could leave behind: while alive, the
// host rounds toward zero and, on an x87, computes at 53-bit precision. The earlier
// state returns at the end of the scope.
enum class HostState { AsFound, TowardZero, X87Precision53 };

class ChangedHostState {
public:
    explicit ChangedHostState(HostState state) : rounding_(std::fegetround()) {
#ifdef PARKANLEITUNG_HAVE_X87
        asm volatile("fnstcw %0" : "=m"(control_));
#endif
        if (state == HostState::TowardZero) {
            std::fesetround(FE_TOWARDZERO);
        }
#ifdef PARKANLEITUNG_HAVE_X87
        if (state == HostState::X87Precision53) {
            const std::uint16_t precision53 = static_cast<std::uint16_t>((control_ & ~0x0300u) | 0x0200u);
            asm volatile("fldcw %0" : : "m"(precision53));
        }
#endif
    }
    ~ChangedHostState() {
#ifdef PARKANLEITUNG_HAVE_X87
        asm volatile("fldcw %0" : : "m"(control_));
#endif
        std::fesetround(rounding_);
    }
    ChangedHostState(const ChangedHostState&) = delete;
    ChangedHostState& operator=(const ChangedHostState&) = delete;

private:
    int rounding_;
    std::uint16_t control_ = 0;
};

#ifdef PARKANLEITUNG_HAVE_X87
inline std::uint16_t x87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}
#endif

}  // namespace calc::testing
