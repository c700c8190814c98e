#pragma once

// A second arithmetic backend for the calculation, on the x87 FPU itself, so that
// the MPFR model in reference::Extended can be checked against the hardware it reproduces.
// Test-only: it exists where long double is the x87 80-bit format.

#include <cfloat>

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
#define PARKANLEITUNG_HAVE_X87 1

#include <compare>
#include <cstdint>
#include <cstring>

#include "calc/failures.h"
#include "reference/extended.h"
#include "arith/traps.h"

namespace calc::testing {

// x87 control words: all exceptions masked (conditions are read from the status
// word instead), round to nearest, and precision control at 64 or 53 bits. The
// flags are cleared again before the caller's control word returns, so a caller
// that unmasks exceptions gets no stale one.
inline constexpr std::uint16_t kX87Extended = 0x037F;
inline constexpr std::uint16_t kX87Double = 0x027F;

// Extended arithmetic done by the FPU under ControlWord. Each operation loads that
// control word, operates, reads the status flags and restores the caller's control
// word, so whatever state the caller left plays no part. Invalid, zero-divide and
// overflow flags become trap() calls, exactly where Extended reports them; under a
// MaskedTraps the hardware's masked results (NaN, infinity) come through.
// Sine and arctangent are MPFR's correctly rounded ones, as in Extended.
// One operand under the control word kControl with the flags cleared: loads OPERAND,
// runs BODY, which pops the result into RESULT, reads the flags into status and
// restores the caller's control word from saved.
#define PARKANLEITUNG_X87_UNARY(BODY, RESULT, OPERAND)                                  \
    asm volatile("fnstcw %[saved]\n\t"                                                   \
                 "fldcw %[control]\n\t"                                                  \
                 "fnclex\n\t"                                                            \
                 "fldt %[a]\n\t" BODY "\n\t"                                             \
                 "fnstsw %[flags]\n\t"                                                   \
                 "fnclex\n\t"                                                            \
                 "fldcw %[saved]"                                                        \
                 : [r] "=m"(RESULT), [saved] "=m"(saved), [flags] "=m"(status)           \
                 : [a] "m"(OPERAND), [control] "m"(kControl)                             \
                 : "st")

template <std::uint16_t ControlWord>
class BasicX87 {
public:
    BasicX87() noexcept = default;
    BasicX87(double value) noexcept : value_(value) {}  // NOLINT(google-explicit-constructor): formulas read as written

    // Exact, as Extended::fromParts; so is parts().
    static BasicX87 fromParts(bool negative, std::uint64_t significand, int exponent) noexcept {
        if (significand == 0) {
            return fromBits(negative, 0, 0);
        }
        // Subnormals keep the significand bits they have, shifted to the fixed exponent.
        constexpr int kMinNormal = -16382;
        if (exponent < kMinNormal) {
            return fromBits(negative, 0, significand >> (kMinNormal - exponent));
        }
        return fromBits(negative, static_cast<std::uint16_t>(exponent + 16383), significand);
    }

    ExtendedParts parts() const noexcept {
        std::uint64_t significand = 0;
        std::uint16_t signAndExponent = 0;
        std::memcpy(&significand, &value_, sizeof significand);
        std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value_) + 8, sizeof signAndExponent);
        const bool negative = (signAndExponent & 0x8000) != 0;
        if (significand == 0) {
            return {negative, 0, 0};
        }
        const int biased = signAndExponent & 0x7FFF;
        if (biased == 0) {
            const int shift = __builtin_clzll(significand);
            return {negative, significand << shift, -16382 - shift};
        }
        return {negative, significand, biased - 16383};
    }

    // The FPU's own store to a double, rounded to nearest; overflow traps.
    double toDouble() const {
        double result;
        std::uint16_t saved, status;
        PARKANLEITUNG_X87_UNARY("fstpl %[r]", result, value_);
        report(status);
        return result;
    }

    friend BasicX87 operator+(const BasicX87& a, const BasicX87& b) { return binary<Op::Add>(a, b); }
    friend BasicX87 operator-(const BasicX87& a, const BasicX87& b) { return binary<Op::Sub>(a, b); }
    friend BasicX87 operator*(const BasicX87& a, const BasicX87& b) { return binary<Op::Mul>(a, b); }
    friend BasicX87 operator/(const BasicX87& a, const BasicX87& b) { return binary<Op::Div>(a, b); }
    friend BasicX87 operator-(const BasicX87& a) noexcept {
        BasicX87 r;
        r.value_ = -a.value_;  // fchs: exact, no flags
        return r;
    }

    friend BasicX87 sqrt(const BasicX87& a) {
        BasicX87 r;
        std::uint16_t saved, status;
        PARKANLEITUNG_X87_UNARY("fsqrt\n\tfstpt %[r]", r.value_, a.value_);
        report(status);
        return r;
    }

    friend BasicX87 sin(const BasicX87& a) { return fromExtended(sin(a.toExtended())); }
    friend BasicX87 atan(const BasicX87& a) { return fromExtended(atan(a.toExtended())); }

    // fucomi: a quiet comparison, unordered with a NaN.
    friend std::partial_ordering operator<=>(const BasicX87& a, const BasicX87& b) noexcept {
        return a.value_ <=> b.value_;
    }
    friend bool operator==(const BasicX87& a, const BasicX87& b) noexcept { return a.value_ == b.value_; }

private:
    enum class Op { Add, Sub, Mul, Div };

    static BasicX87 fromBits(bool negative, std::uint16_t biased, std::uint64_t significand) noexcept {
        BasicX87 r;
        const std::uint16_t signAndExponent = static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0));
        std::memcpy(&r.value_, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&r.value_) + 8, &signAndExponent, sizeof signAndExponent);
        return r;
    }

    // Only finite values reach sin and atan in the calculation, or under MaskedTraps
    // NaN and infinity, which MPFR gives back as NaN with its own Invalid report.
    reference::Extended toExtended() const noexcept {
        const auto p = parts();
        return reference::Extended::fromParts(p.negative, p.significand, p.exponent);
    }
    static BasicX87 fromExtended(const reference::Extended& x) noexcept {
        const auto p = x.parts();
        return fromParts(p.negative, p.significand, p.exponent);
    }

    // A memory operand for fldcw.
    static constexpr std::uint16_t kControl = ControlWord;

    // The exception flags of the status word, in the order Extended checks them.
    static void report(std::uint16_t status) {
        if (status & 0x01) {
            trap(Condition::Invalid);
        } else if (status & 0x04) {
            trap(Condition::ZeroDivide);
        } else if (status & 0x08) {
            trap(Condition::Overflow);
        }
    }

    // st(0) = a, st(1) = b; the register form "op %st(1), %st" computes st(0) op st(1)
    // with no operand-order ambiguity.
    template <Op op>
    static BasicX87 binary(const BasicX87& a, const BasicX87& b) {
        BasicX87 r;
        std::uint16_t saved, status;
#define PARKANLEITUNG_X87_BINARY(INSN)                                                         \
    asm volatile("fnstcw %[saved]\n\t"                                                           \
                 "fldcw %[control]\n\t"                                                          \
                 "fnclex\n\t"                                                                    \
                 "fldt %[b]\n\t"                                                                 \
                 "fldt %[a]\n\t" INSN " %%st(1), %%st\n\t"                                       \
                 "fstpt %[r]\n\t"                                                                \
                 "fstp %%st(0)\n\t"                                                              \
                 "fnstsw %[flags]\n\t"                                                           \
                 "fnclex\n\t"                                                                   \
                 "fldcw %[saved]"                                                                \
                 : [r] "=m"(r.value_), [saved] "=m"(saved), [flags] "=m"(status)                 \
                 : [a] "m"(a.value_), [b] "m"(b.value_), [control] "m"(kControl)                 \
                 : "st", "st(1)")
            if constexpr (op == Op::Add) {
                PARKANLEITUNG_X87_BINARY("fadd");
            } else if constexpr (op == Op::Sub) {
                PARKANLEITUNG_X87_BINARY("fsub");
            } else if constexpr (op == Op::Mul) {
                PARKANLEITUNG_X87_BINARY("fmul");
            } else {
                PARKANLEITUNG_X87_BINARY("fdiv");
            }
#undef PARKANLEITUNG_X87_BINARY
        report(status);
        return r;
    }

    long double value_ = 0;
};

#undef PARKANLEITUNG_X87_UNARY

using X87 = BasicX87<kX87Extended>;

}  // namespace calc::testing

#endif
