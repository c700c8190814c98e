#pragma once

#include <cfenv>
#include <cstdint>

namespace calc {

// While alive, this thread computes in the default floating-point environment: round
// to nearest, every exception masked, no flush-to-zero or denormals-are-zero, full
// x87 precision. At the end of the scope, also through an exception, the caller's
// environment returns as it was, its exception flags included; flags raised inside
// are dropped.
//
// The core's arithmetic does not depend on the host's floating-point unit: the
// soft-float computes on integers alone, and so does MPFR where it takes the hard
// cases (arith/hard_cases), their values passed on their bits. The shield covers
// what lies outside its hands: code of MPFR's or GMP's that uses doubles internally,
// as mpfr_set_d does (from a 1.34e154 on it raises overflow, which with the host's
// traps enabled ends the program), and the doubles of rooms beside the core
// whose results must not follow the host's modes (the manoeuvre's figures).
// Switching costs more than a whole short operation, so it is taken around a whole
// piece of work, not around each operation.
class HostFpShield {
public:
    HostFpShield() noexcept { enter(); }
    ~HostFpShield() { leave(); }
    HostFpShield(const HostFpShield&) = delete;
    HostFpShield& operator=(const HostFpShield&) = delete;

private:
    void enter() noexcept;
    void leave() noexcept;

#if defined(__x86_64__) || defined(__i386__)
    // The two registers hold every mode, mask and flag; reading and writing them
    // directly is many times cheaper than fegetenv and fesetenv.
    std::uint16_t x87Control_ = 0;
    std::uint16_t x87Flags_ = 0;
    std::uint32_t mxcsr_ = 0;
#else
    std::fenv_t caller_{};
#endif
};

}  // namespace calc
