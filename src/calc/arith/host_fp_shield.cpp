#include "calc/host_fp_shield.h"

namespace calc {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// All exceptions masked, 64-bit precision, round to nearest.
constexpr std::uint16_t kX87Default = 0x037F;
// All exceptions masked, round to nearest, flush-to-zero and denormals-are-zero off.
constexpr std::uint32_t kMxcsrDefault = 0x1F80;
// The exception flags, in the low bits of both the x87 status word and MXCSR.
constexpr unsigned kFlags = 0x3F;

// An i386 without SSE has no MXCSR; its doubles all go through the x87.
bool haveMxcsr() {
#ifdef __x86_64__
    return true;
#else
    return __builtin_cpu_supports("sse");
#endif
}

}  // namespace

void HostFpShield::enter() noexcept {
    std::uint16_t status;
    asm volatile("fnstcw %0" : "=m"(x87Control_));
    asm volatile("fnstsw %0" : "=m"(status));
    x87Flags_ = static_cast<std::uint16_t>(status & kFlags);
    asm volatile("fldcw %0" : : "m"(kX87Default));
    if (haveMxcsr()) {
        asm volatile("stmxcsr %0" : "=m"(mxcsr_));
        const std::uint32_t inside = kMxcsrDefault | (mxcsr_ & kFlags);
        asm volatile("ldmxcsr %0" : : "m"(inside));
    }
}

void HostFpShield::leave() noexcept {
    // An x87 flag raised inside would fire at the caller's next x87 instruction if
    // the caller unmasks it. Only x87 code raises one (MPFR's double code on i386),
    // so the slow clearing, which rewrites the whole x87 environment, is rare.
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=m"(status));
    if (const unsigned raised = status & kFlags & ~unsigned{x87Flags_}; raised != 0) {
        std::feclearexcept(static_cast<int>(raised) & FE_ALL_EXCEPT);
    }
    asm volatile("fldcw %0" : : "m"(x87Control_));
    if (haveMxcsr()) {
        asm volatile("ldmxcsr %0" : : "m"(mxcsr_));  // SSE flags raised inside go with it
    }
}

#else

void HostFpShield::enter() noexcept {
    std::fegetenv(&caller_);
    std::fesetenv(FE_DFL_ENV);
}

void HostFpShield::leave() noexcept {
    std::fesetenv(&caller_);
}

#endif

}  // namespace calc
