#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "calc/bit_cast.h"
#include "arith/parts.h"
#include "arith/rounding.h"
#include "arith/wide_integer.h"

namespace calc {

// The 80-bit extended format as a soft-float on 64-bit integers: the values, rounding
// and conditions of the MPFR reference at a fraction of its cost, and no host
// floating-point instruction, so the host's modes cannot change a result. Conditions
// go to trap(); under MaskedTraps the result is NaN or infinity, as in the reference.
class SoftExtended {
public:
    using Parts = ExtendedParts;

    constexpr SoftExtended() noexcept = default;
    // Exact, from the bits of the double. Implicit, so that formulas read as written.
    SoftExtended(double value) noexcept;  // NOLINT(google-explicit-constructor)
    // Exact. A zero significand gives a zero of that sign.
    static SoftExtended fromParts(bool negative, std::uint64_t significand, int exponent) noexcept {
        SoftExtended r;
        r.negative_ = negative;
        if (significand != 0) {
            const int shift = std::countl_zero(significand);
            r.significand_ = significand << shift;
            r.exponent_ = exponent - shift;
        }
        return r;
    }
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

    bool isNaN() const noexcept { return kind_ == Kind::NaN; }
    bool isInfinite() const noexcept { return kind_ == Kind::Infinite; }

private:
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
    static constexpr int kMinNormalExponent = -16382;
    static constexpr int kMaxExponent = 16383;

    // Two bytes, so that the members end at the sixteenth: copies of a value then move
    // two whole words, where a copy of 14 bytes loads a word that straddles the two just
    // stored, which stalls every operation that takes up a result.
    enum class Kind : std::uint16_t { Finite, Infinite, NaN };

    // An exact result, or what the rules make of one: value = significand * 2^(exponent - 127)
    // with the top significand bit set, and the low word's bits below the kept ones
    // telling whether the exact value lies below, at or beyond half a unit.
    struct Unrounded {
        enum class Outcome : std::uint8_t { Value, Zero, Infinite, Invalid, ZeroDivide };
        Outcome outcome;
        bool negative = false;
        int exponent = 0;
        wide::U128 significand{};

        static Unrounded zero(bool negative) { return {Outcome::Zero, negative}; }
        static Unrounded infinite(bool negative) { return {Outcome::Infinite, negative}; }
        static Unrounded invalid() { return {Outcome::Invalid}; }
    };
    static SoftExtended roundAndCheck(Unrounded u);
    static SoftExtended rounded(bool negative, int exponent, const wide::U128& significand);
    // rounded's other lane, its operands in registers: an Unrounded is passed on the
    // stack, a frame every inline operation would set up for it.
    static SoftExtended roundedOffTheFastLane(bool negative, int exponent, std::uint64_t high, std::uint64_t low);
    static SoftExtended roundedNormal(bool negative, int exponent, const wide::U128& significand) noexcept;
    static SoftExtended special(Kind kind, bool negative) noexcept;

    // What the common paths leave to out-of-line code: operands that are not both
    // finite and non-zero, doubles that are not normal, results that are not normal doubles.
    static SoftExtended fromUnusualDouble(std::uint64_t bits) noexcept;
    static SoftExtended sumOfUnusual(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended productOfUnusual(const SoftExtended& a, const SoftExtended& b);
    static SoftExtended quotientOfUnusual(const SoftExtended& a, const SoftExtended& b);
    static std::partial_ordering orderOfUnusual(const SoftExtended& a, const SoftExtended& b) noexcept;
    double unusualToDouble() const;

    // Finite values: (-1)^negative * significand * 2^(exponent - 63) with the top
    // significand bit set, subnormals too; zero has significand 0 and exponent 0.
    // Infinities and NaNs keep significand 0 as well, so a non-zero significand alone
    // tells a finite non-zero value, the operands the inline paths take.
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
    Kind kind_ = Kind::Finite;
};

// The common cases inline, so that a calculation's constants fold and its operations
// cost no call. Whatever is unusual goes out of line, every condition with it: an
// operation raises its conditions in roundAndCheck alone.

inline SoftExtended::SoftExtended(double value) noexcept {
    const auto bits = bitCast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0 || biased == 0x7FF) {
        *this = fromUnusualDouble(bits);
        return;
    }
    // The exponent's lowest bit lands on top, where the implicit bit goes.
    significand_ = bits << 11 | kTopBit;
    exponent_ = biased - 1023;
    negative_ = (bits >> 63) != 0;
}

// The low word rounded away by the one rule, the carry by hand, which keeps the inline
// operations cheaper than roundPack would (docs/benchmarks.md). A carry beyond the
// range, only from the top exponent, roundAndCheck traps.
inline SoftExtended SoftExtended::roundedNormal(bool negative, int exponent, const wide::U128& significand) noexcept {
    SoftExtended r;
    r.negative_ = negative;
    r.significand_ = significand.hi;
    r.exponent_ = exponent;
    if (rounding::roundsUp(significand.hi, significand.lo) && ++r.significand_ == 0) {
        r.significand_ = kTopBit;
        ++r.exponent_;
    }
    return r;
}

// roundAndCheck's fast lane: from the smallest normal exponent up no bit is lost to a
// subnormal, and below the top one even a carry stays in range.
inline SoftExtended SoftExtended::rounded(bool negative, int exponent, const wide::U128& significand) {
    if (exponent >= kMinNormalExponent && exponent < kMaxExponent) {
        return roundedNormal(negative, exponent, significand);
    }
    return roundedOffTheFastLane(negative, exponent, significand.hi, significand.lo);
}

inline double SoftExtended::toDouble() const {
    if (significand_ != 0 && exponent_ >= -1022 && exponent_ <= 1023) {
        const std::uint64_t magnitude = rounding::doubleMagnitude(significand_, exponent_);
        if (magnitude < rounding::kDoubleInfinity) {
            return bitCast<double>((negative_ ? rounding::kDoubleSignBit : 0) | magnitude);
        }
    }
    return unusualToDouble();
}

inline SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0 || b.significand_ == 0) {
        return SoftExtended::sumOfUnusual(a, b);
    }
    const bool aLarger =
        a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
    const SoftExtended& big = aLarger ? a : b;
    const SoftExtended& small = aLarger ? b : a;
    const wide::U128 bigSignificand{big.significand_, 0};
    const wide::U128 aligned = rounding::shiftRightSticky({small.significand_, 0}, big.exponent_ - small.exponent_);
    int exponent = big.exponent_;
    wide::U128 sum;
    if (a.negative_ == b.negative_) {
        sum = wide::add(bigSignificand, aligned);
        if (wide::less(sum, bigSignificand)) {  // carried out of the top
            sum = rounding::shiftRightSticky(sum, 1);
            sum.hi |= SoftExtended::kTopBit;
            ++exponent;
        }
    } else {
        sum = wide::subtract(bigSignificand, aligned);
        if (sum.hi == 0 && sum.lo == 0) {
            return SoftExtended::fromParts(false, 0, 0);  // exact cancellation gives +0
        }
        // Only an exact difference (operands at most one place apart) loses more than
        // one leading bit, so the shift never moves a lost bit above the rounding point.
        const int shift = sum.hi != 0 ? std::countl_zero(sum.hi) : 64 + std::countl_zero(sum.lo);
        sum = wide::shiftLeft(sum, shift);
        exponent -= shift;
    }
    return SoftExtended::rounded(big.negative_, exponent, sum);
}

inline SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0 || b.significand_ == 0) {
        return SoftExtended::productOfUnusual(a, b);
    }
    wide::U128 product = wide::multiply(a.significand_, b.significand_);
    int exponent = a.exponent_ + b.exponent_ + 1;
    if ((product.hi & SoftExtended::kTopBit) == 0) {
        product = wide::shiftLeft(product, 1);
        --exponent;
    }
    return SoftExtended::rounded(a.negative_ != b.negative_, exponent, product);
}

inline std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) noexcept {
    if (a.significand_ == 0 || b.significand_ == 0) {
        return SoftExtended::orderOfUnusual(a, b);
    }
    if (a.negative_ != b.negative_) {
        return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const std::partial_ordering magnitude =
        a.exponent_ != b.exponent_ ? a.exponent_ <=> b.exponent_ : a.significand_ <=> b.significand_;
    return a.negative_ ? 0 <=> magnitude : magnitude;
}

}  // namespace calc
