#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include <mpfr.h>

#include "arith/parts.h"

namespace calc {
class SoftExtended;
}

// The model the product's arithmetic is tested against, built on MPFR alone: for the
// tests, benchmarks and tools, never linked into the programs. Beyond the
// product's conventions (ExtendedParts, trap() and its conditions) it shares none of
// the product's code, so that a fault there shows as a difference instead of being
// copied.
namespace calc::reference {

// The 80-bit extended format of the x87 on MPFR, bit for bit on any host: a 64-bit
// significand, subnormals down to 2^-16445, each operation rounded once, the host's
// modes playing no part. Invalid operations, division by zero and overflow go to
// trap() (NaN or infinity under MaskedTraps); underflow is silent.
class Extended {
public:
    // The precision and exponent range of the format, in MPFR's terms.
    static constexpr mpfr_prec_t kPrecision = 64;
    static constexpr mpfr_exp_t kMinExponent = -16444;
    static constexpr mpfr_exp_t kMaxExponent = 16384;

    using Parts = ExtendedParts;

    Extended() noexcept;
    // Exact, like loading a double onto the x87 stack; so are small constants.
    // Subnormals load as they are, whatever the host's flush-to-zero or
    // denormals-are-zero modes. Implicit, so that formulas read as written: Q * 2 - B.
    Extended(double value) noexcept;  // NOLINT(google-explicit-constructor)
    // Exact. A zero significand gives a zero of that sign.
    static Extended fromParts(bool negative, std::uint64_t significand, int exponent) noexcept;
    // An MPFR value inside the format's exponent range rounded once to the format,
    // as an operation's result is.
    static Extended nearest(mpfr_srcptr value);

    Extended(const Extended& other) noexcept;
    Extended& operator=(const Extended& other) noexcept;
    ~Extended() = default;

    // Only for finite values; zero gives a zero significand and exponent 0.
    Parts parts() const noexcept;
    // MPFR's "%.21Rg" of the value, 21 significant digits, which read back give this
    // very value ("5523.88148556649591536", "1e-05"); "inf", "-inf" or "nan" for
    // masked results.
    std::string decimal() const;
    bool isZero() const noexcept { return mpfr_zero_p(value_) != 0; }

    // Rounded once to the nearest double by MPFR, in the double's precision and
    // exponent range with its subnormals, as a store does; overflow traps (infinity
    // under MaskedTraps), underflow gives a subnormal or a zero of the value's sign.
    double toDouble() const;

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a) noexcept;
    friend Extended sqrt(const Extended& a);
    // Correctly rounded to the format.
    friend Extended sin(const Extended& a);
    friend Extended atan(const Extended& a);

    // Unordered when either side is NaN (only possible under MaskedTraps).
    friend std::partial_ordering operator<=>(const Extended& a, const Extended& b) noexcept;
    friend bool operator==(const Extended& a, const Extended& b) noexcept;

private:
    using UnaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using BinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    static Extended apply(UnaryOp op, const Extended& a);
    static Extended apply(BinaryOp op, const Extended& a, const Extended& b);
    // Sets (-1)^negative * significand * 2^(exponent - 63); any significand, even unnormalised.
    void assign(bool negative, std::uint64_t significand, int exponent) noexcept;

    static_assert(GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32, "limbs without nails expected");
    static constexpr int kLimbs = 64 / GMP_NUMB_BITS;

    // The significand lives inside the object, so values cost no allocation.
    mp_limb_t limbs_[kLimbs];
    mpfr_t value_;
};

// The same value in the soft-float, and back; finite values only.
Extended toReference(const SoftExtended& x) noexcept;
SoftExtended fromReference(const Extended& x) noexcept;

}  // namespace calc::reference
