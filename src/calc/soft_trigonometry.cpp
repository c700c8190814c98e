#include "soft_trigonometry.h"

#include <bit>
#include <cstdint>
#include <vector>

#include <mpfr.h>

#include "host_fp_shield.h"
#include "wide_integer.h"

namespace calc::detail {

namespace {

using wide::U128;

// Signed fixed point in two's complement: value = n * 2^-126, in [-2, 2). Every
// quantity below is either exact in it or carries a bounded error in its last places.
constexpr int kFractionBits = 126;
// Table points every 1/64: the distance h to the point is below 2^-6.
constexpr int kPointsPerUnit = 64;

// Within how many units of 2^-126 the fixed-point results are of the true value.
// The sum of the error terms is below 2^8 units (Taylor remainder below 2^-118,
// a unit per truncated product, half a unit per rounded coefficient or constant, two
// for the reciprocal, under one for the narrow tail below); the bound leaves a wide
// margin.
constexpr U128 kErrorBound{0, 1u << 12};

bool isNegative(const U128& a) { return (a.hi >> 63) != 0; }
U128 negate(const U128& a) { return wide::subtract(U128{}, a); }

// floor(a * b / 2^128).
U128 multiplyHigh(const U128& a, const U128& b) {
    const U128 lowLow = wide::multiply(a.lo, b.lo), lowHigh = wide::multiply(a.lo, b.hi),
               highLow = wide::multiply(a.hi, b.lo), highHigh = wide::multiply(a.hi, b.hi);
    const U128 middle = wide::add(lowHigh, highLow);
    std::uint64_t carry = wide::less(middle, lowHigh) ? 1 : 0;
    const U128 withLow = wide::add(middle, U128{0, lowLow.hi});
    carry += wide::less(withLow, middle) ? 1 : 0;
    return wide::add(highHigh, U128{carry, withLow.hi});
}

// p * h for a signed fixed-point p and 0 <= h < 1 given with 128 fraction bits,
// truncated toward zero: off by less than a unit.
U128 scale(const U128& p, const U128& h) {
    return isNegative(p) ? negate(multiplyHigh(negate(p), h)) : multiplyHigh(p, h);
}

// The same in the narrow fixed point of the tail: p with 62 fraction bits, h with 64.
std::int64_t scaleNarrow(std::int64_t p, std::uint64_t h) {
    const auto magnitude = static_cast<std::uint64_t>(p < 0 ? -p : p);
    const auto product = static_cast<std::int64_t>(wide::multiply(magnitude, h).hi);
    return p < 0 ? -product : product;
}

// From this power of h on, the terms are summed in 64 bits, 62 of them fraction
// bits: a few units of 2^-62 lost there shrink below one unit of 2^-126 by the
// time they are multiplied by h^11 < 2^-66, and a 64-bit step costs a quarter of a
// wide one.
constexpr int kNarrowFrom = 11;

// An MPFR value, |v| < 2, rounded to the fixed point.
U128 toFixed(mpfr_srcptr v) {
    mpfr_t w, part;
    mpfr_init2(w, 256);
    mpfr_init2(part, 256);
    mpfr_mul_2ui(w, v, kFractionBits, MPFR_RNDN);
    mpfr_rint(w, w, MPFR_RNDN);
    const bool negative = mpfr_sgn(w) < 0;
    mpfr_abs(w, w, MPFR_RNDN);
    mpfr_div_2ui(part, w, 64, MPFR_RNDN);
    const std::uint64_t hi = mpfr_get_uj(part, MPFR_RNDZ);
    mpfr_set_uj_2exp(part, hi, 64, MPFR_RNDN);
    mpfr_sub(w, w, part, MPFR_RNDN);
    const U128 magnitude{hi, static_cast<std::uint64_t>(mpfr_get_uj(w, MPFR_RNDZ))};
    mpfr_clear(w);
    mpfr_clear(part);
    return negative ? negate(magnitude) : magnitude;
}

// Taylor expansions of a function about the points k/64: f(k/64 + h) is the sum of
// coefficient j times h^j, evaluated by Horner's rule.
class TaylorTable {
public:
    TaylorTable(int points, int degree) : degree_(degree), coefficients_(static_cast<std::size_t>(points * (degree + 1))) {}
    U128& at(int point, int j) { return coefficients_[static_cast<std::size_t>(point * (degree_ + 1) + j)]; }

    // h with 128 fraction bits, below 2^-6. The narrow coefficients are the top
    // words of the wide ones, each off by less than a unit of 2^-62.
    U128 evaluate(int point, const U128& h) const {
        const U128* a = &coefficients_[static_cast<std::size_t>(point * (degree_ + 1))];
        const auto narrowCoefficient = [a](int j) { return static_cast<std::int64_t>(a[j].hi); };
        std::int64_t tail = narrowCoefficient(degree_);
        for (int j = degree_ - 1; j >= kNarrowFrom; --j) {
            tail = narrowCoefficient(j) + scaleNarrow(tail, h.hi);
        }
        U128 sum{static_cast<std::uint64_t>(tail), 0};
        for (int j = kNarrowFrom - 1; j >= 0; --j) {
            sum = wide::add(a[j], scale(sum, h));
        }
        return sum;
    }

private:
    int degree_;
    std::vector<U128> coefficients_;
};

struct Tables {
    U128 pi, halfPi;
    TaylorTable sine{101, 13};        // points up to 100/64, just below pi/2; |a_j| <= 1/j!
    TaylorTable arctangent{65, 18};   // points up to 1; |a_j| <= 1/j
};

// Worked out once in MPFR at 256 bits, far beyond the 126 kept.
Tables makeTables() {
    const HostFpShield shield;
    Tables tables;
    mpfr_t c, s, k, x, y, re, im, t;
    for (mpfr_ptr v : {c, s, k, x, y, re, im, t}) {
        mpfr_init2(v, 256);
    }
    mpfr_const_pi(x, MPFR_RNDN);
    tables.pi = toFixed(x);
    mpfr_div_2ui(x, x, 1, MPFR_RNDN);
    tables.halfPi = toFixed(x);
    for (int point = 0; point < 101; ++point) {
        // The j-th derivative of sin runs through sin, cos, -sin, -cos.
        mpfr_set_si(x, point, MPFR_RNDN);
        mpfr_div_ui(x, x, kPointsPerUnit, MPFR_RNDN);
        mpfr_sin_cos(s, c, x, MPFR_RNDN);
        mpfr_set_ui(k, 1, MPFR_RNDN);  // 1/j!
        for (int j = 0; j <= 13; ++j) {
            if (j > 0) {
                mpfr_div_ui(k, k, static_cast<unsigned long>(j), MPFR_RNDN);
            }
            mpfr_mul(t, j % 2 == 0 ? s : c, k, MPFR_RNDN);
            if (j % 4 >= 2) {
                mpfr_neg(t, t, MPFR_RNDN);
            }
            tables.sine.at(point, j) = toFixed(t);
        }
    }
    for (int point = 0; point < 65; ++point) {
        // atan^(j)(c) / j! = (-1)^(j-1) Im(z^j) / j with z = 1 / (c - i) = (c + i) / (1 + c^2).
        mpfr_set_si(x, point, MPFR_RNDN);
        mpfr_div_ui(x, x, kPointsPerUnit, MPFR_RNDN);
        mpfr_atan(t, x, MPFR_RNDN);
        tables.arctangent.at(point, 0) = toFixed(t);
        mpfr_sqr(k, x, MPFR_RNDN);
        mpfr_add_ui(k, k, 1, MPFR_RNDN);
        mpfr_div(x, x, k, MPFR_RNDN);   // Re z
        mpfr_ui_div(y, 1, k, MPFR_RNDN);  // Im z
        mpfr_set(re, x, MPFR_RNDN);
        mpfr_set(im, y, MPFR_RNDN);
        for (int j = 1; j <= 18; ++j) {
            if (j > 1) {  // (re + i im) * (x + i y)
                mpfr_mul(t, re, x, MPFR_RNDN);
                mpfr_mul(s, im, y, MPFR_RNDN);
                mpfr_sub(t, t, s, MPFR_RNDN);
                mpfr_mul(s, re, y, MPFR_RNDN);
                mpfr_mul(c, im, x, MPFR_RNDN);
                mpfr_add(im, s, c, MPFR_RNDN);
                mpfr_set(re, t, MPFR_RNDN);
            }
            mpfr_div_ui(t, im, static_cast<unsigned long>(j), MPFR_RNDN);
            if (j % 2 == 0) {
                mpfr_neg(t, t, MPFR_RNDN);
            }
            tables.arctangent.at(point, j) = toFixed(t);
        }
    }
    for (mpfr_ptr v : {c, s, k, x, y, re, im, t}) {
        mpfr_clear(v);
    }
    return tables;
}

const Tables& tables() {
    static const Tables built = makeTables();
    return built;
}

// The table point at or below a non-negative fixed-point v below 4, and the distance
// to it with 128 fraction bits.
int pointBelow(const U128& v, U128& h) {
    h = wide::shiftLeft(U128{v.hi & ((std::uint64_t{1} << 56) - 1), v.lo}, 2);
    return static_cast<int>(v.hi >> 56);
}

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

std::optional<SoftExtended> sinIfCertain(const SoftExtended& x) {
    const auto p = x.parts();
    if (x.isNaN() || x.isInfinite() || p.significand == 0 || p.exponent < -20 || p.exponent > 1) {
        return std::nullopt;
    }
    const Tables& t = tables();
    // |x| exactly, then folded into [0, pi/2] by sin(pi - y) = sin(y).
    U128 y = wide::shiftLeft(U128{0, p.significand}, p.exponent + 63);
    if (wide::less(t.pi, y)) {
        return std::nullopt;
    }
    if (wide::less(t.halfPi, y)) {
        y = wide::subtract(t.pi, y);
    }
    U128 h;
    const int point = pointBelow(y, h);
    return certainRounding(p.negative, t.sine.evaluate(point, h));
}

std::optional<SoftExtended> atanIfCertain(const SoftExtended& x) {
    const auto p = x.parts();
    if (x.isNaN() || x.isInfinite() || p.significand == 0 || p.exponent < -32 || p.exponent > 31) {
        return std::nullopt;
    }
    const Tables& t = tables();
    // Above 1, atan(q) = pi/2 - atan(1/q), with 1/q = 2^(63 - e) / m from two digits
    // of (2^191 - 1) / m.
    const bool aboveOne = p.exponent > 0 || (p.exponent == 0 && p.significand != std::uint64_t{1} << 63);
    U128 q;
    if (aboveOne) {
        const auto first = wide::divide(U128{(std::uint64_t{1} << 63) - 1, ~std::uint64_t{0}}, p.significand);
        const auto second = wide::divide(U128{first.remainder, ~std::uint64_t{0}}, p.significand);
        q = wide::shiftRightSticky(U128{first.quotient, second.quotient}, p.exponent + 2);
    } else {
        q = wide::shiftLeft(U128{0, p.significand}, p.exponent + 63);
    }
    U128 h;
    const int point = pointBelow(q, h);
    U128 v = t.arctangent.evaluate(point, h);
    if (aboveOne) {
        v = wide::subtract(t.halfPi, v);
    }
    return certainRounding(p.negative, v);
}

}  // namespace calc::detail
