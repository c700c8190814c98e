#pragma once

#include <compare>
#include <cstdint>

#include "extended.h"

namespace calc {

// The 80-bit extended format as a soft-float on 64-bit integers: the same values,
// the same rounding and the same conditions as Extended, which stays the reference,
// at a fraction of its cost. Every +, -, *, / and square root is rounded once to
// nearest, ties to even, over the x87 exponent range with subnormals; sine and
// arctangent are correctly rounded like MPFR's. No host floating-point instruction
// takes part, so the host's modes cannot change a result.
//
// Invalid operations, division of a non-zero number by zero and overflow report
// through trap(), which throws EInvalidOp, EZeroDivide or EOverflow unless a
// MaskedTraps is recording; then the result is NaN or infinity, as with Extended.
class SoftExtended {
public:
    using Parts = Extended::Parts;

    constexpr SoftExtended() noexcept = default;
    // Exact, from the bits of the double. Implicit, so that formulas read as written.
    SoftExtended(double value) noexcept;  // NOLINT(google-explicit-constructor)
    // Exact. A zero significand gives a zero of that sign.
    static SoftExtended fromParts(bool negative, std::uint64_t significand, int exponent) noexcept;
    // (-1)^negative * (high * 2^64 + low) * 2^(exponent - 127), high's top bit set,
    // rounded once to the format like the result of an operation (overflow traps).
    static SoftExtended fromWide(bool negative, std::uint64_t high, std::uint64_t low, int exponent);

    // Only for finite values; zero gives a zero significand and exponent 0.
    Parts parts() const noexcept { return {negative_, significand_, exponent_}; }
    bool isZero() const noexcept { return kind_ == Kind::Finite && significand_ == 0; }

    // Rounds to the nearest double, as storing into a double does. Overflow of the
    // double range traps; underflow gives a subnormal or zero.
    double toDouble() const;

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + -b; }
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a) noexcept {
        SoftExtended r = a;
        r.negative_ = !a.negative_;
        return r;
    }
    friend SoftExtended sqrt(const SoftExtended& a);
    friend SoftExtended sin(const SoftExtended& a);
    friend SoftExtended atan(const SoftExtended& a);

    // Unordered when either side is NaN (only possible under MaskedTraps); -0 == +0.
    friend std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) noexcept;
    friend bool operator==(const SoftExtended& a, const SoftExtended& b) noexcept {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

    // The same value in the reference arithmetic, and back; finite values only.
    Extended toReference() const noexcept;
    static SoftExtended fromReference(const Extended& x) noexcept;

    bool isNaN() const noexcept { return kind_ == Kind::NaN; }
    bool isInfinite() const noexcept { return kind_ == Kind::Infinite; }

private:
    // Two bytes, so that the members end at the sixteenth: copies of a value then move
    // two whole words, where a copy of 14 bytes loads a word that straddles the two just
    // stored, which stalls every operation that takes up a result.
    enum class Kind : std::uint16_t { Finite, Infinite, NaN };

    struct Unrounded;
    static SoftExtended roundAndCheck(const Unrounded& u);
    static SoftExtended special(Kind kind, bool negative) noexcept;

    // Finite values: (-1)^negative * significand * 2^(exponent - 63) with the top
    // significand bit set, subnormals too; zero has significand 0 and exponent 0.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
    Kind kind_ = Kind::Finite;
};

}  // namespace calc
