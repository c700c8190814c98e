#include "calc/host_fp_shield.h"

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "host_fp_state.h"

namespace calc::testing {
namespace {

// What the floating-point environment does, probed by computing.
struct Behaviour {
    int rounding;
    int traps;
    std::uint64_t halfOfSubnormal;     // 0 under flush-to-zero
    std::uint64_t subnormalPlusZero;   // 0 under denormals-are-zero
    std::uint64_t x87Third;            // the x87's 1/3, or 0 without an x87

    friend bool operator==(const Behaviour&, const Behaviour&) = default;
};

Behaviour behaviour() {
    volatile double tiny = 0x1p-1070, half = 0.5, zero = 0;
    std::uint64_t x87Third = 0;
#ifdef PARKANLEITUNG_HAVE_X87
    volatile long double one = 1, three = 3;
    const long double third = one / three;
    std::memcpy(&x87Third, &third, sizeof x87Third);
#endif
    return {std::fegetround(), fegetexcept(), std::bit_cast<std::uint64_t>(tiny * half),
            std::bit_cast<std::uint64_t>(tiny + zero), x87Third};
}

const Behaviour kDefault{FE_TONEAREST, 0, std::bit_cast<std::uint64_t>(0x1p-1071),
                         std::bit_cast<std::uint64_t>(0x1p-1070),
#ifdef PARKANLEITUNG_HAVE_X87
                         0xAAAAAAAAAAAAAAABu
#else
                         0
#endif
};

class HostFpShieldTest : public HostStateTest<> {};

TEST_P(HostFpShieldTest, ComputesInTheDefaultEnvironmentAndRestoresTheCallers) {
    Behaviour caller, inside, after;
    {
        const ChangedHostState changed(GetParam());
        caller = behaviour();
        {
            const HostFpShield shield;
            inside = behaviour();
        }
        after = behaviour();
    }
    EXPECT_EQ(inside, kDefault);
    EXPECT_EQ(after, caller);
}

// Flags raised inside must not reach the caller: with the caller's traps enabled an
// x87 flag left pending would fire at the caller's next x87 instruction.
TEST_P(HostFpShieldTest, KeepsTheCallersFlagsAndDropsItsOwn) {
    int callerFlags, flags;
    {
        const ChangedHostState changed(GetParam());
        // Some hosts raise underflow by computing, which makes it inexact too.
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(FE_UNDERFLOW);
        callerFlags = std::fetestexcept(FE_ALL_EXCEPT);
        {
            const HostFpShield shield;
            std::feraiseexcept(FE_ALL_EXCEPT & ~callerFlags);
        }
        flags = std::fetestexcept(FE_ALL_EXCEPT);
        volatile double one = 1;
        one = one * 2;
#ifdef PARKANLEITUNG_HAVE_X87
        volatile long double two = 2;
        two = two * two;
#endif
    }
    EXPECT_NE(callerFlags & FE_UNDERFLOW, 0);
    EXPECT_EQ(flags, callerFlags);
}

INSTANTIATE_TEST_SUITE_P(HostStates, HostFpShieldTest, ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing
