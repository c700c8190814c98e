#include "fast/fast_trigonometry.h"

#include <array>
#include <bit>
#include <cstddef>

#include "arith/rounding.h"
#include "arith/soft_extended.h"
#include "arith/trigonometry_tables.h"
#include "arith/wide_integer.h"

namespace calc::fast {

namespace {

using detail::kArctangentCoefficients;
using detail::kArctangentShape;
using detail::kFixedHalfPi;
using detail::kFixedPi;
using detail::kSineCoefficients;
using detail::kSineShape;
using detail::TaylorShape;
using wide::U128;

// The terms kept of the tables' expansions in u = 32 h: their remainder is below 2^-55.3
// for the sine (the terms in u are below 2^-5j / j!) and 2^-58.4 for the arctangent
// (below 2^-5j / j).
constexpr int kSineDegree = 7;
constexpr int kArctangentDegree = 10;

bool isNegative(const U128& n) { return (n.hi >> 63) != 0; }
U128 negated(const U128& n) { return wide::subtract(U128{}, n); }

// magnitude * 2^-126, of the given sign, rounded to the nearest double by integer
// arithmetic alone: the bits below the top 64 only stick.
double nearestDouble(bool negative, const U128& magnitude) {
    if (magnitude == U128{}) return 0;
    const int shift = magnitude.hi != 0 ? std::countl_zero(magnitude.hi) : 64 + std::countl_zero(magnitude.lo);
    const U128 top = wide::shiftLeft(magnitude, shift);
    const std::uint64_t bits = rounding::doubleMagnitude(top.hi | (top.lo != 0 ? 1 : 0), 1 - shift);
    return bitCast<double>((negative ? rounding::kDoubleSignBit : 0) | bits);
}

// The same for the tables' signed fixed point, in two's complement.
double nearestDouble(const U128& n) { return isNegative(n) ? nearestDouble(true, negated(n)) : nearestDouble(false, n); }

// A double from 2^-74 to below 4 in magnitude, or zero, as the fixed point holds its
// magnitude exactly.
U128 fixedMagnitude(double x) {
    const auto bits = bitCast<std::uint64_t>(x);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0) return {};
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    return wide::shiftLeft(U128{0, significand}, biased - 1023 + 126 - 52);
}

// The nearest double to magnitude * 2^-126 and the nearest to what it leaves, which may
// be negative: together within 2^-106 of it.
struct Split {
    double high;
    double low;
};
Split split(const U128& magnitude) {
    const double high = nearestDouble(false, magnitude);
    const U128 whole = fixedMagnitude(high);
    const bool below = wide::less(magnitude, whole);
    return {high, nearestDouble(below, below ? wide::subtract(whole, magnitude) : wide::subtract(magnitude, whole))};
}

// The same for a signed table entry.
Split signedSplit(const U128& n) {
    if (!isNegative(n)) return split(n);
    const Split s = split(negated(n));
    return {-s.high, -s.low};
}

// A Taylor expansion in u about one point: the constant as two doubles, the terms of
// u^1 to u^Degree rounded to the nearest double.
template <int Degree>
struct Expansion {
    Split constant;
    std::array<double, Degree> coefficients;
};

template <int Degree, std::size_t Points>
std::array<Expansion<Degree>, Points> expansions(const TaylorShape& shape, const U128* coefficients) {
    std::array<Expansion<Degree>, Points> result{};
    for (std::size_t point = 0; point < Points; ++point) {
        const U128* a = &coefficients[point * static_cast<std::size_t>(shape.degree + 1)];
        result[point].constant = signedSplit(a[0]);
        for (int j = 1; j <= Degree; ++j) {
            result[point].coefficients[static_cast<std::size_t>(j - 1)] = nearestDouble(a[j]);
        }
    }
    return result;
}

// An extended constant as its nearest double, the rest its error: the rest of 64 bits
// less 53 is exact in both formats.
Bounded extendedConstant(std::uint64_t significand, int exponent) {
    const SoftExtended value = SoftExtended::fromParts(false, significand, exponent);
    const double high = value.toDouble();
    return {high, std::fabs((value - SoftExtended(high)).toDouble())};
}

// A positive fixed-point constant within half a unit of the exact one, as its nearest double
// with a bound on the rest: what the split leaves, widened for its own rounding, and
// the half unit.
Bounded exactConstant(const U128& n) {
    const Split s = split(n);
    return {s.high, kCarry * std::fabs(s.low) + 0x1p-126};
}

struct Tables {
    std::array<Expansion<kSineDegree>, kSineShape.points> sine;
    std::array<Expansion<kArctangentDegree>, kArctangentShape.points> arctangent;
    Constants constants;
};

// Worked out on first use, from the tables alone and by integer arithmetic, so that no
// host mode can change them.
const Tables& tables() {
    static const Tables t{
        expansions<kSineDegree, kSineShape.points>(kSineShape, kSineCoefficients.data()),
        expansions<kArctangentDegree, kArctangentShape.points>(kArctangentShape, kArctangentCoefficients.data()),
        {exactConstant(kFixedPi), exactConstant(kFixedHalfPi), extendedConstant(0xC90FDAA22168C235, 1),
         extendedConstant(0xE52EE0D31E0FBDC3, 5)}};
    return t;
}

// Horner's rule on the terms, the constant's two parts added last, the small one first.
template <int Degree, std::size_t Points>
double evaluate(const std::array<Expansion<Degree>, Points>& table, double x) {
    // 32 x and its distance to the point below are exact: a power of two, and then
    // Sterbenz's lemma (or x itself below the first point).
    const double scaled = 32 * x;
    const auto point = static_cast<std::size_t>(scaled);
    const double u = scaled - static_cast<double>(point);
    const Expansion<Degree>& e = table[point];
    double tail = e.coefficients[Degree - 1];
    for (int j = Degree - 2; j >= 0; --j) {
        tail = e.coefficients[static_cast<std::size_t>(j)] + u * tail;
    }
    return e.constant.high + (e.constant.low + u * tail);
}

}  // namespace

double sine(double y) { return evaluate(tables().sine, y); }
double arctangent(double t) { return evaluate(tables().arctangent, t); }
const Constants& constants() { return tables().constants; }

}  // namespace calc::fast
