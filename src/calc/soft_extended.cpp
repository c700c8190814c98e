#include "soft_extended.h"

#include <array>
#include <bit>
#include <cstring>

#include "host_fp_shield.h"
#include "soft_trigonometry.h"
#include "traps.h"
#include "wide_integer.h"

namespace calc {

namespace {

using wide::U128;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr int kMinNormalExponent = -16382;
constexpr int kMaxExponent = 16383;
// Bits a subnormal with exponent e keeps: e - kSubnormalBase.
constexpr int kSubnormalBase = -16446;

// floor(sqrt(n)) by bisection, for building the table below at compile time.
constexpr std::uint64_t floorSqrt(std::uint64_t n) {
    std::uint64_t low = 0, high = std::uint64_t{1} << 32;
    while (high - low > 1) {
        const std::uint64_t mid = (low + high) / 2;
        (mid * mid <= n ? low : high) = mid;
    }
    return low;
}

// For n with top byte i (64 to 255): a root at or above floor(sqrt(n)), within a
// factor 1 + 2^-7 of the root.
constexpr auto kRootEstimates = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint64_t i = 64; i < 256; ++i) {
        const std::uint64_t top = i == 255 ? ~std::uint64_t{0} : ((i + 1) << 56) - 1;
        table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(floorSqrt(top) + (i == 255 ? 0 : 1));
    }
    return table;
}();

// floor(sqrt(n)) for n >= 2^62: Newton's method from above, which never falls below
// the floor. Each step squares the relative error, so two steps leave the root at
// most a unit above the floor; a third division, only to see the steps stop, would
// cost as much as the rest of the square root.
std::uint64_t floorSqrt64(std::uint64_t n) {
    std::uint64_t x = kRootEstimates[static_cast<std::size_t>(n >> 56)];
    x = (x + n / x) / 2;
    x = (x + n / x) / 2;
    return x * x > n ? x - 1 : x;
}

struct RootRemainder {
    std::uint64_t root;
    U128 remainder;
};

// floor(sqrt(a)) for a in [2^126, 2^128), and a - root^2: the root of the top half,
// one step of the schoolbook recurrence for the low half, which can only overshoot
// (by a few units), then corrected down exactly.
RootRemainder floorSqrt128(const U128& a) {
    const std::uint64_t t = floorSqrt64(a.hi);
    const std::uint64_t rest = a.hi - t * t;  // at most 2t
    const auto step = wide::divide(U128{rest >> 32, rest << 32 | a.lo >> 32}, 2 * t);
    const std::uint64_t base = t << 32;
    std::uint64_t s = step.quotient > ~base ? ~std::uint64_t{0} : base + step.quotient;
    U128 square = wide::multiply(s, s);
    while (wide::less(a, square)) {
        --s;
        square = wide::multiply(s, s);
    }
    return {s, wide::subtract(a, square)};
}

// The low word of an unrounded significand when only the first bit below the kept
// ones and the presence of any further one matter.
constexpr std::uint64_t kBeyondHalf = kTopBit | 1, kBelowHalf = 1;

}  // namespace

// An exact result, or what the rules make of one: value = significand * 2^(exponent - 127)
// with the top significand bit set, and the low word's bits below the kept ones
// telling whether the exact value lies below, at or beyond half a unit.
struct SoftExtended::Unrounded {
    enum class Outcome : std::uint8_t { Value, Zero, Infinite, Invalid, ZeroDivide };
    Outcome outcome;
    bool negative = false;
    int exponent = 0;
    U128 significand{};

    static Unrounded zero(bool negative) { return {Outcome::Zero, negative}; }
    static Unrounded infinite(bool negative) { return {Outcome::Infinite, negative}; }
    static Unrounded invalid() { return {Outcome::Invalid}; }
};

SoftExtended SoftExtended::special(Kind kind, bool negative) noexcept {
    SoftExtended r;
    r.kind_ = kind;
    r.negative_ = negative;
    return r;
}

// The one round-and-check step: the exact result rounded once to nearest, ties to
// even, to 64 bits or to the fewer bits a subnormal has; the condition it raises
// goes to trap(), and the masked result (NaN, infinity) comes back.
SoftExtended SoftExtended::roundAndCheck(const Unrounded& u) {
    using Outcome = Unrounded::Outcome;
    switch (u.outcome) {
        case Outcome::Zero: return fromParts(u.negative, 0, 0);
        case Outcome::Infinite: return special(Kind::Infinite, u.negative);
        case Outcome::Invalid: trap(Condition::Invalid); return special(Kind::NaN, false);
        case Outcome::ZeroDivide: trap(Condition::ZeroDivide); return special(Kind::Infinite, u.negative);
        case Outcome::Value: break;
    }
    SoftExtended r;
    r.negative_ = u.negative;
    int exponent = u.exponent;
    if (exponent >= kMinNormalExponent) {
        std::uint64_t kept = u.significand.hi;
        const std::uint64_t rest = u.significand.lo;
        if (rest > kTopBit || (rest == kTopBit && (kept & 1) != 0)) {
            if (++kept == 0) {
                kept = kTopBit;
                ++exponent;
            }
        }
        if (exponent > kMaxExponent) {
            trap(Condition::Overflow);
            return special(Kind::Infinite, u.negative);
        }
        r.significand_ = kept;
        r.exponent_ = exponent;
        return r;
    }
    const int bits = exponent - kSubnormalBase;
    if (bits < 0) {
        return fromParts(u.negative, 0, 0);
    }
    // Below the normal range the low word only tells whether anything was lost.
    const int dropped = 64 - bits;  // 1 to 64 bits of the high word
    const std::uint64_t hi = u.significand.hi;
    const std::uint64_t kept = dropped == 64 ? 0 : hi >> dropped;
    const std::uint64_t rest = dropped == 64 ? hi : hi & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const bool up = rest > half || (rest == half && (u.significand.lo != 0 || (kept & 1) != 0));
    const std::uint64_t rounded = kept + (up ? 1 : 0);
    if (rounded == 0) {
        return fromParts(u.negative, 0, 0);
    }
    // rounded * 2^(exponent + 1 - bits), normalised.
    const int shift = std::countl_zero(rounded);
    r.significand_ = rounded << shift;
    r.exponent_ = exponent + 1 - bits + 63 - shift;
    return r;
}

SoftExtended SoftExtended::fromWide(bool negative, std::uint64_t high, std::uint64_t low, int exponent) {
    return roundAndCheck({Unrounded::Outcome::Value, negative, exponent, U128{high, low}});
}

SoftExtended::SoftExtended(double value) noexcept {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
    } else if (biased != 0) {
        significand_ = (fraction | std::uint64_t{1} << 52) << 11;
        exponent_ = biased - 1023;
    } else if (fraction != 0) {
        const int shift = std::countl_zero(fraction);
        significand_ = fraction << shift;
        exponent_ = -1011 - shift;
    }
}

SoftExtended SoftExtended::fromParts(bool negative, std::uint64_t significand, int exponent) noexcept {
    SoftExtended r;
    r.negative_ = negative;
    if (significand != 0) {
        const int shift = std::countl_zero(significand);
        r.significand_ = significand << shift;
        r.exponent_ = exponent - shift;
    }
    return r;
}

double SoftExtended::toDouble() const {
    double result = 0;
    std::uint64_t bits = negative_ ? kTopBit : 0;
    if (kind_ != Kind::Finite) {
        bits |= kind_ == Kind::Infinite ? 0x7FF0000000000000u : 0x7FF8000000000000u;
    } else if (significand_ != 0) {
        int exponent = exponent_;
        // The double keeps 53 bits, a subnormal double fewer.
        const int keep = exponent >= -1022 ? 53 : exponent + 1075;
        if (keep >= 0) {
            const int dropped = 64 - keep;
            const std::uint64_t kept = dropped == 64 ? 0 : significand_ >> dropped;
            const std::uint64_t rest = dropped == 64 ? significand_ : significand_ & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            std::uint64_t rounded = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
            if (exponent >= -1022) {
                if (rounded >> 53 != 0) {
                    rounded >>= 1;
                    ++exponent;
                }
                if (exponent > 1023) {
                    trap(Condition::Overflow);
                    bits |= 0x7FF0000000000000u;
                } else {
                    bits |= static_cast<std::uint64_t>(exponent + 1023) << 52 | (rounded & ((std::uint64_t{1} << 52) - 1));
                }
            } else {
                bits |= rounded;  // a carry into bit 52 gives the smallest normal, as it should
            }
        }
    }
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    using Unrounded = SoftExtended::Unrounded;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN ||
            (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_)) {
            return SoftExtended::roundAndCheck(Unrounded::invalid());
        }
        return a.kind_ == Kind::Infinite ? a : b;
    }
    if (b.significand_ == 0) {
        return a.significand_ != 0 ? a : SoftExtended::fromParts(a.negative_ && b.negative_, 0, 0);
    }
    if (a.significand_ == 0) {
        return b;
    }
    const bool aLarger =
        a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
    const SoftExtended& big = aLarger ? a : b;
    const SoftExtended& small = aLarger ? b : a;
    const U128 bigSignificand{big.significand_, 0};
    const U128 aligned = wide::shiftRightSticky(U128{small.significand_, 0}, big.exponent_ - small.exponent_);
    Unrounded u{Unrounded::Outcome::Value, big.negative_, big.exponent_};
    if (a.negative_ == b.negative_) {
        u.significand = wide::add(bigSignificand, aligned);
        if (wide::less(u.significand, bigSignificand)) {  // carried out of the top
            u.significand = wide::shiftRightSticky(u.significand, 1);
            u.significand.hi |= kTopBit;
            ++u.exponent;
        }
    } else {
        u.significand = wide::subtract(bigSignificand, aligned);
        if (u.significand.hi == 0 && u.significand.lo == 0) {
            return SoftExtended::fromParts(false, 0, 0);  // exact cancellation gives +0
        }
        // Only an exact difference (operands at most one place apart) loses more than
        // one leading bit, so the shift never moves a lost bit above the rounding point.
        const int shift = u.significand.hi != 0 ? std::countl_zero(u.significand.hi)
                                                : 64 + std::countl_zero(u.significand.lo);
        u.significand = wide::shiftLeft(u.significand, shift);
        u.exponent -= shift;
    }
    return SoftExtended::roundAndCheck(u);
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    using Unrounded = SoftExtended::Unrounded;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || a.isZero() || b.isZero()) {
            return SoftExtended::roundAndCheck(Unrounded::invalid());
        }
        return SoftExtended::roundAndCheck(Unrounded::infinite(negative));
    }
    if (a.significand_ == 0 || b.significand_ == 0) {
        return SoftExtended::roundAndCheck(Unrounded::zero(negative));
    }
    Unrounded u{Unrounded::Outcome::Value, negative, a.exponent_ + b.exponent_ + 1,
                wide::multiply(a.significand_, b.significand_)};
    if ((u.significand.hi & kTopBit) == 0) {
        u.significand = wide::shiftLeft(u.significand, 1);
        --u.exponent;
    }
    return SoftExtended::roundAndCheck(u);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    using Kind = SoftExtended::Kind;
    using Unrounded = SoftExtended::Unrounded;
    using Outcome = Unrounded::Outcome;
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite) ||
        (a.isZero() && b.isZero())) {
        return SoftExtended::roundAndCheck(Unrounded::invalid());
    }
    if (a.kind_ == Kind::Infinite) {
        return SoftExtended::roundAndCheck(Unrounded::infinite(negative));
    }
    if (b.kind_ == Kind::Infinite || a.isZero()) {
        return SoftExtended::roundAndCheck(Unrounded::zero(negative));
    }
    if (b.isZero()) {
        return SoftExtended::roundAndCheck({Outcome::ZeroDivide, negative});
    }
    // The quotient of the significands lies in (1/2, 2); scaled to [2^63, 2^64).
    const bool atLeastOne = a.significand_ >= b.significand_;
    const U128 numerator = atLeastOne ? U128{a.significand_ >> 1, a.significand_ << 63} : U128{a.significand_, 0};
    const auto q = wide::divide(numerator, b.significand_);
    std::uint64_t below = 0;
    if (q.remainder != 0) {
        const std::uint64_t other = b.significand_ - q.remainder;
        below = q.remainder > other ? kBeyondHalf : q.remainder == other ? kTopBit : kBelowHalf;
    }
    const int exponent = a.exponent_ - b.exponent_ - (atLeastOne ? 0 : 1);
    return SoftExtended::roundAndCheck({Outcome::Value, negative, exponent, U128{q.quotient, below}});
}

SoftExtended sqrt(const SoftExtended& a) {
    using Kind = SoftExtended::Kind;
    using Unrounded = SoftExtended::Unrounded;
    if (a.kind_ == Kind::NaN || (a.negative_ && !a.isZero())) {
        return SoftExtended::roundAndCheck(Unrounded::invalid());
    }
    if (a.kind_ == Kind::Infinite || a.isZero()) {
        return a;
    }
    // a = significand * 2^(exponent - 63) = radicand * 2^(exponent - 63 - shift), the
    // power even and the radicand in [2^126, 2^128).
    const int shift = (a.exponent_ & 1) != 0 ? 64 : 63;
    const auto [root, remainder] = floorSqrt128(wide::shiftLeft(U128{0, a.significand_}, shift));
    // No square root of an integer lies half-way between two integers.
    const bool beyondHalf = remainder.hi != 0 || remainder.lo > root;
    const bool exact = remainder.hi == 0 && remainder.lo == 0;
    const std::uint64_t below = exact ? 0 : beyondHalf ? kBeyondHalf : kBelowHalf;
    return SoftExtended::roundAndCheck(
        {Unrounded::Outcome::Value, false, 63 + (a.exponent_ - 63 - shift) / 2, U128{root, below}});
}

std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) noexcept {
    using Kind = SoftExtended::Kind;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) {
        return std::partial_ordering::unordered;
    }
    const bool aZero = a.isZero(), bZero = b.isZero();
    if (aZero && bZero) {
        return std::partial_ordering::equivalent;
    }
    const bool aNegative = a.negative_ && !aZero, bNegative = b.negative_ && !bZero;
    if (aNegative != bNegative) {
        return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Same sign: compare magnitudes, zero below everything, infinity above.
    const auto rank = [](const SoftExtended& x) { return x.kind_ == Kind::Infinite ? 2 : x.isZero() ? 0 : 1; };
    std::partial_ordering magnitude = rank(a) <=> rank(b);
    if (magnitude == 0 && rank(a) == 1) {
        magnitude = a.exponent_ != b.exponent_ ? a.exponent_ <=> b.exponent_ : a.significand_ <=> b.significand_;
    }
    if (!aNegative) {
        return magnitude;
    }
    return magnitude == std::partial_ordering::less      ? std::partial_ordering::greater
           : magnitude == std::partial_ordering::greater ? std::partial_ordering::less
                                                         : magnitude;
}

// The fast evaluations where they are sure of the rounding, MPFR's correctly rounded
// results otherwise, computed in the default floating-point environment whatever
// the caller's; non-finite arguments only arrive under MaskedTraps.
SoftExtended sin(const SoftExtended& a) {
    if (a.kind_ != SoftExtended::Kind::Finite) {
        return SoftExtended::roundAndCheck(SoftExtended::Unrounded::invalid());
    }
    if (a.isZero()) {
        return a;
    }
    if (const auto fast = detail::sinIfCertain(a)) {
        return *fast;
    }
    const HostFpShield shield;
    return SoftExtended::fromReference(sin(a.toReference()));
}

SoftExtended atan(const SoftExtended& a) {
    if (a.kind_ == SoftExtended::Kind::NaN) {
        return SoftExtended::roundAndCheck(SoftExtended::Unrounded::invalid());
    }
    if (a.kind_ == SoftExtended::Kind::Infinite) {
        return SoftExtended::fromParts(a.negative_, 0xC90FDAA22168C235, 0);  // pi/2 rounded
    }
    if (a.isZero()) {
        return a;
    }
    if (const auto fast = detail::atanIfCertain(a)) {
        return *fast;
    }
    const HostFpShield shield;
    return SoftExtended::fromReference(atan(a.toReference()));
}

Extended SoftExtended::toReference() const noexcept {
    return Extended::fromParts(negative_, significand_, exponent_);
}

SoftExtended SoftExtended::fromReference(const Extended& x) noexcept {
    const auto p = x.parts();
    return fromParts(p.negative, p.significand, p.exponent);
}

}  // namespace calc
