#include "arith/soft_trigonometry.h"

#include <bit>
#include <cstdint>

#include "arith/hard_cases/hard_cases.h"
#include "arith/rounding.h"
#include "arith/trigonometry_tables.h"
#include "arith/wide_integer.h"

namespace calc::detail {

namespace {

using wide::U128;

constexpr int kFractionBits = kTrigonometryFractionBits;
// The slope, the derivative in u, is at most 2^-5 and carries 67 fraction bits, which
// a signed word holds.
constexpr int kSlopeFractionBits = 67;

// How far the fixed-point results may be from the true values, in units of 2^-126.
// The sum of the error terms is below kTrigonometryErrorSum, 2^9 units: the Taylor
// remainder below 2^-119 (2^7 units), a unit per product rounded down and half a
// unit per rounded coefficient (under 50 in all), under three for the low bits of u,
// two for the reciprocal, half for pi or pi / 2; the bound leaves a margin of eight.
constexpr U128 kErrorBound{0, kTrigonometryErrorBound};

bool isNegative(const U128& a) { return (a.hi >> 63) != 0; }
U128 widened(std::int64_t a) { return {a < 0 ? ~std::uint64_t{0} : 0, static_cast<std::uint64_t>(a)}; }

// p * u for a signed fixed-point p and 0 <= u < 1 given with 64 fraction bits,
// rounded down: off by less than a unit. Read as unsigned, a negative p is
// p + 2^128, whose product is too large by exactly u * 2^128.
U128 scale(const U128& p, std::uint64_t u) {
    const wide::U192 product = wide::multiply(p, u);
    return {product.hi - (isNegative(p) ? u : 0), product.mid};
}

// The same for a signed p in a single word.
std::int64_t scaleNarrow(std::int64_t p, std::uint64_t u) {
    const std::uint64_t product = wide::multiply(static_cast<std::uint64_t>(p), u).hi;
    return static_cast<std::int64_t>(p < 0 ? product - u : product);
}

// A coefficient of the slope: j times coefficient j, rounded to the slope's fraction
// bits (halves up), within half a unit and j * 2^-60 of j times the exact coefficient.
std::int64_t slopeCoefficient(const U128& coefficient, int j) {
    const wide::U192 product = wide::multiply(coefficient, static_cast<std::uint64_t>(j));
    constexpr int kShift = kFractionBits - kSlopeFractionBits;
    const U128 rounded = wide::add(U128{product.mid, product.lo}, U128{0, std::uint64_t{1} << (kShift - 1)});
    return static_cast<std::int64_t>(rounded.hi << (64 - kShift) | rounded.lo >> kShift);
}

// Taylor expansions of a function about the points k/32 in u: f(k/32 + u/32) is the
// sum of coefficient j times u^j, evaluated by Horner's rule, and the slope is the
// sum of j times coefficient j times u^(j-1).
class TaylorTable {
public:
    // From the power narrowFrom on, every partial sum is below 2^-63 and is kept in
    // a single word, at no loss; the slope takes the powers up to slopeDegree, beyond
    // which its terms add up to less than 2^-64.
    constexpr TaylorTable(const TaylorShape& shape, int narrowFrom, int slopeDegree, const U128* coefficients)
        : degree_(shape.degree), narrowFrom_(narrowFrom), slopeDegree_(slopeDegree), coefficients_(coefficients) {}

    // u with 128 fraction bits. The polynomial is evaluated at the first 64 of them,
    // u1, and the rest, below 2^-64, adds its product with the slope at u1; the
    // square of the rest, below 2^-128, is not worth a unit.
    U128 evaluate(int point, const U128& u) const {
        const U128* a = &coefficients_[point * (degree_ + 1)];
        std::int64_t tail = static_cast<std::int64_t>(a[degree_].lo);
        for (int j = degree_ - 1; j >= narrowFrom_; --j) {
            tail = static_cast<std::int64_t>(a[j].lo) + scaleNarrow(tail, u.hi);
        }
        U128 sum = widened(tail);
        for (int j = narrowFrom_ - 1; j >= 0; --j) {
            sum = wide::add(a[j], scale(sum, u.hi));
        }
        if (u.lo == 0) {
            return sum;
        }
        std::int64_t slope = slopeCoefficient(a[slopeDegree_], slopeDegree_);
        for (int j = slopeDegree_ - 1; j >= 1; --j) {
            slope = slopeCoefficient(a[j], j) + scaleNarrow(slope, u.hi);
        }
        // rest * slope = u.lo * 2^-128 * slope * 2^-67, in units of 2^-126.
        constexpr int kRestShift = 128 + kSlopeFractionBits - kFractionBits - 64;
        return wide::add(sum, widened(scaleNarrow(slope, u.lo) >> kRestShift));
    }

private:
    int degree_, narrowFrom_, slopeDegree_;
    const U128* coefficients_;
};

// The coefficients in h are below 1/j! for the sine and 1/j for the arctangent; those
// in u, 2^-5j times as large, are then below 2^-63 from the 9th and the 12th on, and
// the slope's j times them add up to less than 2^-64 beyond the 9th and the 12th.
constexpr TaylorTable kSine{kSineShape, 9, 9, kSineCoefficients.data()};
constexpr TaylorTable kArctangent{kArctangentShape, 12, 12, kArctangentCoefficients.data()};

// The table point at or below a non-negative fixed-point v below 4, and 32 times the
// distance to it, u, with 128 fraction bits: below the two integer bits, the point's
// bits and then u's.
int pointBelow(const U128& v, U128& u) {
    constexpr int kBelowPoint = 62 - kTrigonometryScaleBits;
    u = wide::shiftLeft(U128{v.hi & ((std::uint64_t{1} << kBelowPoint) - 1), v.lo}, 2 + kTrigonometryScaleBits);
    return static_cast<int>(v.hi >> kBelowPoint);
}

// A positive v rounded to the extended format by the soft-float's own rounding.
SoftExtended rounded(bool negative, const U128& v) {
    const int shift = v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
    const U128 significand = wide::shiftLeft(v, shift);
    return SoftExtended::fromWide(negative, significand.hi, significand.lo, 1 - shift);
}

// The rounding of a positive v, known within kErrorBound, if the whole interval has one.
std::optional<SoftExtended> certainRounding(bool negative, const U128& v) {
    const U128 low = wide::subtract(v, kErrorBound), high = wide::add(v, kErrorBound);
    if (isNegative(v) || isNegative(low) || low == U128{} || isNegative(high)) {
        return std::nullopt;
    }
    const SoftExtended a = rounded(negative, low), b = rounded(negative, high);
    const auto pa = a.parts(), pb = b.parts();
    if (pa.significand != pb.significand || pa.exponent != pb.exponent) {
        return std::nullopt;
    }
    return a;
}

}  // namespace

std::optional<U128> sinFixedPoint(const SoftExtended& x) {
    const auto p = x.parts();
    if (x.isNaN() || x.isInfinite() || p.significand == 0 || p.exponent < -20 || p.exponent > 1) {
        return std::nullopt;
    }
    // |x| exactly, then folded into [0, pi/2] by sin(pi - y) = sin(y).
    U128 y = wide::shiftLeft(U128{0, p.significand}, p.exponent + 63);
    if (wide::less(kFixedPi, y)) {
        return std::nullopt;
    }
    if (wide::less(kFixedHalfPi, y)) {
        y = wide::subtract(kFixedPi, y);
    }
    U128 u;
    const int point = pointBelow(y, u);
    return kSine.evaluate(point, u);
}

std::optional<U128> atanFixedPoint(const SoftExtended& x) {
    const auto p = x.parts();
    if (x.isNaN() || x.isInfinite() || p.significand == 0 || p.exponent < -32 || p.exponent > 31) {
        return std::nullopt;
    }
    // Above 1, atan(q) = pi/2 - atan(1/q), with 1/q = 2^(63 - e) / m from two digits
    // of (2^191 - 1) / m.
    const bool aboveOne = p.exponent > 0 || (p.exponent == 0 && p.significand != std::uint64_t{1} << 63);
    U128 q;
    if (aboveOne) {
        const auto first = wide::divide(U128{(std::uint64_t{1} << 63) - 1, ~std::uint64_t{0}}, p.significand);
        const auto second = wide::divide(U128{first.remainder, ~std::uint64_t{0}}, p.significand);
        q = rounding::shiftRightSticky(U128{first.quotient, second.quotient}, p.exponent + 2);
    } else {
        q = wide::shiftLeft(U128{0, p.significand}, p.exponent + 63);
    }
    U128 u;
    const int point = pointBelow(q, u);
    const U128 v = kArctangent.evaluate(point, u);
    return aboveOne ? wide::subtract(kFixedHalfPi, v) : v;
}

std::optional<SoftExtended> sinIfCertain(const SoftExtended& x) {
    const auto v = sinFixedPoint(x);
    return v ? certainRounding(x.parts().negative, *v) : std::nullopt;
}

std::optional<SoftExtended> atanIfCertain(const SoftExtended& x) {
    const auto v = atanFixedPoint(x);
    return v ? certainRounding(x.parts().negative, *v) : std::nullopt;
}

}  // namespace calc::detail

namespace calc {

namespace {

SoftExtended fromHardCase(const ExtendedParts& p) { return SoftExtended::fromParts(p.negative, p.significand, p.exponent); }

}  // namespace

// The fast evaluations where they are sure of the rounding, MPFR's correctly rounded
// results otherwise; non-finite arguments only arrive under MaskedTraps.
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
    return fromHardCase(hard_cases::sine(a.parts()));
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
    return fromHardCase(hard_cases::arctangent(a.parts()));
}

}  // namespace calc
