#include "arith/soft_extended.h"

#include <algorithm>
#include <array>

#include "arith/rounding.h"
#include "arith/traps.h"
#include "arith/wide_integer.h"

namespace calc {

namespace {

using wide::U128;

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
constexpr std::uint64_t kBeyondHalf = (std::uint64_t{1} << 63) | 1, kBelowHalf = 1;

}  // namespace

SoftExtended SoftExtended::special(Kind kind, bool negative) noexcept {
    SoftExtended r;
    r.kind_ = kind;
    r.negative_ = negative;
    return r;
}

// The one round-and-check step: the exact result rounded once to nearest, ties to
// even, to 64 bits or to the fewer bits a subnormal has; the condition it raises
// goes to trap(), and the masked result (NaN, infinity) comes back.
SoftExtended SoftExtended::roundAndCheck(Unrounded u) {
    using Outcome = Unrounded::Outcome;
    switch (u.outcome) {
        case Outcome::Zero: return fromParts(u.negative, 0, 0);
        case Outcome::Infinite: return special(Kind::Infinite, u.negative);
        case Outcome::Invalid: trap(Condition::Invalid); return special(Kind::NaN, false);
        case Outcome::ZeroDivide: trap(Condition::ZeroDivide); return special(Kind::Infinite, u.negative);
        case Outcome::Value: break;
    }
    // 64 bits from the smallest normal exponent up, fewer for a subnormal, none below.
    const int bits = std::min(64, u.exponent - kSubnormalBase);
    if (bits < 0) {
        return fromParts(u.negative, 0, 0);
    }
    const rounding::Rounded r = rounding::roundPack(u.significand, bits);
    const int exponent = u.exponent + 64 - bits + (r.carried ? 1 : 0);
    if (exponent > kMaxExponent) {
        trap(Condition::Overflow);
        return special(Kind::Infinite, u.negative);
    }
    return fromParts(u.negative, r.significand, exponent);
}

SoftExtended SoftExtended::roundedOffTheFastLane(bool negative, int exponent, std::uint64_t high, std::uint64_t low) {
    return roundAndCheck({Unrounded::Outcome::Value, negative, exponent, U128{high, low}});
}

SoftExtended SoftExtended::fromWide(bool negative, std::uint64_t high, std::uint64_t low, int exponent) {
    return rounded(negative, exponent, U128{high, low});
}

// Zeros, subnormals, infinities and NaNs.
SoftExtended SoftExtended::fromUnusualDouble(std::uint64_t bits) noexcept {
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((bits >> 52 & 0x7FF) == 0x7FF) {
        return special(fraction == 0 ? Kind::Infinite : Kind::NaN, negative);
    }
    return fromParts(negative, fraction, -1011);
}

// Zeros, infinities and NaNs, values below the normal doubles and those that overflow them.
double SoftExtended::unusualToDouble() const {
    if (kind_ == Kind::Finite) {
        return rounding::storedDouble(parts());
    }
    const std::uint64_t sign = negative_ ? rounding::kDoubleSignBit : 0;
    return bitCast<double>(sign | (kind_ == Kind::Infinite ? rounding::kDoubleInfinity : rounding::kDoubleQuietNaN));
}

SoftExtended SoftExtended::sumOfUnusual(const SoftExtended& a, const SoftExtended& b) {
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN ||
            (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite && a.negative_ != b.negative_)) {
            return roundAndCheck(Unrounded::invalid());
        }
        return a.kind_ == Kind::Infinite ? a : b;
    }
    if (b.significand_ == 0) {
        return a.significand_ != 0 ? a : fromParts(a.negative_ && b.negative_, 0, 0);
    }
    return b;  // a is zero
}

SoftExtended SoftExtended::productOfUnusual(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || a.isZero() || b.isZero()) {
            return roundAndCheck(Unrounded::invalid());
        }
        return roundAndCheck(Unrounded::infinite(negative));
    }
    return roundAndCheck(Unrounded::zero(negative));
}

SoftExtended SoftExtended::quotientOfUnusual(const SoftExtended& a, const SoftExtended& b) {
    const bool negative = a.negative_ != b.negative_;
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN || (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite) ||
        (a.isZero() && b.isZero())) {
        return roundAndCheck(Unrounded::invalid());
    }
    if (a.kind_ == Kind::Infinite) {
        return roundAndCheck(Unrounded::infinite(negative));
    }
    if (b.kind_ == Kind::Infinite || a.isZero()) {
        return roundAndCheck(Unrounded::zero(negative));
    }
    return roundAndCheck({Unrounded::Outcome::ZeroDivide, negative});  // b is zero
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    if (a.significand_ == 0 || b.significand_ == 0) {
        return SoftExtended::quotientOfUnusual(a, b);
    }
    const bool negative = a.negative_ != b.negative_;
    // The quotient of the significands lies in (1/2, 2); scaled to [2^63, 2^64).
    const bool atLeastOne = a.significand_ >= b.significand_;
    const U128 numerator = atLeastOne ? U128{a.significand_ >> 1, a.significand_ << 63} : U128{a.significand_, 0};
    const auto q = wide::divide(numerator, b.significand_);
    std::uint64_t below = 0;
    if (q.remainder != 0) {
        const std::uint64_t other = b.significand_ - q.remainder;
        below = q.remainder > other ? kBeyondHalf : q.remainder == other ? SoftExtended::kTopBit : kBelowHalf;
    }
    const int exponent = a.exponent_ - b.exponent_ - (atLeastOne ? 0 : 1);
    return SoftExtended::rounded(negative, exponent, U128{q.quotient, below});
}

SoftExtended sqrt(const SoftExtended& a) {
    if (a.significand_ == 0 || a.negative_) {
        // Zeros and +infinity are their own roots.
        if (a.kind_ == SoftExtended::Kind::NaN || (a.negative_ && !a.isZero())) {
            return SoftExtended::roundAndCheck(SoftExtended::Unrounded::invalid());
        }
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
    return SoftExtended::rounded(false, 63 + (a.exponent_ - 63 - shift) / 2, U128{root, below});
}

std::partial_ordering SoftExtended::orderOfUnusual(const SoftExtended& a, const SoftExtended& b) noexcept {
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
    return aNegative ? 0 <=> magnitude : magnitude;
}

}  // namespace calc
