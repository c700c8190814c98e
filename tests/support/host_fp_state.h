#pragma once

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

#include "x87_extended.h"

namespace calc::testing {

// Floating-point states a host could leave behind: a careless caller changes the
// rounding or the x87's precision; a library built with -ffast-math sets
// flush-to-zero and denormals-are-zero when it is loaded; a debugging aid enables
// traps. None of them may change a figure or stop the program.
//
// Where they exist: the x87 precision only on x86; flush-to-zero and
// denormals-are-zero separately in SSE's MXCSR (on i386 when the CPU has SSE, and
// denormals-are-zero only where MXCSR accepts it); on aarch64 FPCR's FZ bit, which
// flushes operands and results alike, as the combined state; traps where
// feenableexcept takes them (x86; rarely aarch64 hardware, never qemu-user).
enum class HostState {
    AsFound,
    TowardZero,
    X87Precision53,
    FlushToZero,
    DenormalsAreZero,
    FlushAndDenormalsZero,
    TrapsEnabled,
};

inline constexpr HostState kHostStates[] = {
    HostState::AsFound,          HostState::TowardZero,           HostState::X87Precision53, HostState::FlushToZero,
    HostState::DenormalsAreZero, HostState::FlushAndDenormalsZero, HostState::TrapsEnabled,
};

inline std::string hostStateName(HostState state) {
    switch (state) {
        case HostState::AsFound: return "AsFound";
        case HostState::TowardZero: return "RoundingTowardZero";
        case HostState::X87Precision53: return "X87Precision53";
        case HostState::FlushToZero: return "FlushToZero";
        case HostState::DenormalsAreZero: return "DenormalsAreZero";
        case HostState::FlushAndDenormalsZero: return "FlushAndDenormalsZero";
        case HostState::TrapsEnabled: return "TrapsEnabled";
    }
    return "";
}

namespace detail {

#if defined(__x86_64__) || defined(__i386__)
inline constexpr std::uint32_t kFlushToZero = 0x8000;
inline constexpr std::uint32_t kDenormalsAreZero = 0x0040;

// Sets the given MXCSR mode bits, if this CPU has them all.
inline bool setMxcsrBits(std::uint32_t bits) {
    if (!__builtin_cpu_supports("sse")) {
        return false;
    }
    // The bits MXCSR accepts are in FXSAVE's image; 0 there means the original set,
    // without denormals-are-zero. Setting another bit would fault.
    alignas(16) unsigned char image[512] = {};
    asm volatile("fxsave %0" : "=m"(image));
    std::uint32_t accepted;
    std::memcpy(&accepted, image + 28, sizeof accepted);
    if ((bits & (accepted != 0 ? accepted : 0xFFBFu)) != bits) {
        return false;
    }
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr |= bits;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
    return true;
}
#endif

// Puts the host in the state; false, with nothing changed, where it has no such state.
inline bool enter(HostState state) {
    switch (state) {
        case HostState::AsFound: return true;
        case HostState::TowardZero: return std::fesetround(FE_TOWARDZERO) == 0;
        case HostState::X87Precision53: {
#ifdef PARKANLEITUNG_HAVE_X87
            std::uint16_t control;
            asm volatile("fnstcw %0" : "=m"(control));
            control = static_cast<std::uint16_t>((control & ~0x0300u) | 0x0200u);
            asm volatile("fldcw %0" : : "m"(control));
            return true;
#else
            return false;
#endif
        }
        case HostState::FlushToZero:
        case HostState::DenormalsAreZero:
        case HostState::FlushAndDenormalsZero: {
#if defined(__x86_64__) || defined(__i386__)
            return setMxcsrBits((state == HostState::DenormalsAreZero ? 0 : kFlushToZero) |
                                (state == HostState::FlushToZero ? 0 : kDenormalsAreZero));
#elif defined(__aarch64__)
            if (state != HostState::FlushAndDenormalsZero) {
                return false;
            }
            std::uint64_t fpcr;
            asm volatile("mrs %0, fpcr" : "=r"(fpcr));
            fpcr |= std::uint64_t{1} << 24;
            asm volatile("msr fpcr, %0" : : "r"(fpcr));
            return true;
#else
            return false;
#endif
        }
        case HostState::TrapsEnabled:
            // A flag already raised would fire at the next x87 instruction.
            std::feclearexcept(FE_ALL_EXCEPT);
            return feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != -1;
    }
    return false;
}

}  // namespace detail

// While alive, the host is in the given state, if it has it (see entered()); the
// whole earlier floating-point environment returns at the end of the scope. Only the
// code under test should run inside: the test's own bookkeeping could be disturbed.
class ChangedHostState {
public:
    explicit ChangedHostState(HostState state) {
        std::fegetenv(&saved_);
        entered_ = detail::enter(state);
    }
    ~ChangedHostState() { std::fesetenv(&saved_); }
    ChangedHostState(const ChangedHostState&) = delete;
    ChangedHostState& operator=(const ChangedHostState&) = delete;

    // False where this host has no such state; it is then as found.
    bool entered() const { return entered_; }

private:
    std::fenv_t saved_;
    bool entered_;
};

inline bool hostHas(HostState state) { return ChangedHostState(state).entered(); }

// A test parameterised by a host state, or by a tuple led by one; skipped where the
// host has no such state.
template <class Param = HostState>
class HostStateTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (!hostHas(state())) {
            GTEST_SKIP() << "no state " << hostStateName(state()) << " on this host";
        }
    }
    HostState state() const {
        if constexpr (std::is_same_v<Param, HostState>) {
            return this->GetParam();
        } else {
            return std::get<0>(this->GetParam());
        }
    }
};

// Test names for parameters (host state, case with a name): "<case>_<state>".
inline constexpr auto caseAndStateName = [](const auto& info) {
    return std::string(std::get<1>(info.param).name) + "_" + hostStateName(std::get<0>(info.param));
};

#ifdef PARKANLEITUNG_HAVE_X87
inline std::uint16_t x87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}
#endif

}  // namespace calc::testing
