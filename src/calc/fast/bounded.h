#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "calc/bit_cast.h"

// The fast path's arithmetic: a value of the soft-float's calculation followed in the
// host's doubles, with a bound on how far the soft-float's value can lie from it. Each
// operation stands for one operation of the extended calculation and widens the bound
// by what its two roundings (the double's here, the extended one there) and its
// operands' bounds can make of it; docs/exactness.md ("The batch's fast path") gives
// the proof of each rule. Only for sources compiled with -ffp-contract=off
// (cmake/FastPath.cmake), in the default floating-point environment (HostFpShield),
// and where doubles are evaluated as doubles (FLT_EVAL_METHOD 0): see fast_figures.h.
namespace calc::fast {

// The soft-float's value lies within error of value. An error that is not finite, or
// a value that is not, marks a quantity the bounds cannot follow: no decision takes it.
struct Bounded {
    double value;
    double error;
};

// One rounding to double and one to the extended format, of the same result: at most
// 2^-53 + 2^-64 + 2^-117 of its size.
inline constexpr double kRounding = 0x1p-53 + 0x1p-63;
// An error carried through a rounding to the extended format or to a double. Both
// constants are larger than the roundings need, by enough to make up for the roundings
// of the bounds' own computation in doubles (at most eight along any of its terms, and
// a divisor's margin rounded once): so each bound computed is a bound.
inline constexpr double kCarry = 1 + 0x1p-48;
inline constexpr double kUnfollowed = INFINITY;

constexpr Bounded exact(double value) { return {value, 0}; }

// The result c of an operation on the values, whose exact result on them lies within
// propagated of the exact result on the soft-float's operands.
inline Bounded rounded(double c, double propagated) { return {c, kRounding * std::fabs(c) + kCarry * propagated}; }

inline Bounded operator+(const Bounded& a, const Bounded& b) { return rounded(a.value + b.value, a.error + b.error); }
inline Bounded operator-(const Bounded& a, const Bounded& b) { return rounded(a.value - b.value, a.error + b.error); }
inline Bounded operator-(const Bounded& a) { return {-a.value, a.error}; }

inline Bounded operator*(const Bounded& a, const Bounded& b) {
    return rounded(a.value * b.value, std::fabs(a.value) * b.error + std::fabs(b.value) * a.error + a.error * b.error);
}

// By a power of two: exact in both formats.
inline Bounded scaled(const Bounded& a, double powerOfTwo) { return {a.value * powerOfTwo, a.error * powerOfTwo}; }

// Unfollowed unless the divisor is at least twice its error away from zero.
inline Bounded operator/(const Bounded& a, const Bounded& b) {
    const double c = a.value / b.value;
    const double margin = std::fabs(b.value) - b.error;
    if (!(margin > 0.5 * std::fabs(b.value))) return {c, kUnfollowed};
    return rounded(c, (kCarry * std::fabs(c) * b.error + a.error) / margin);
}

// Unfollowed unless the radicand is certainly positive, where the soft-float would not trap.
inline Bounded sqrt(const Bounded& a) {
    if (!(a.value > a.error)) return {0, kUnfollowed};
    const double c = std::sqrt(a.value);
    return rounded(c, kCarry * a.error / c);
}

// The double the soft-float stores of its value: one more rounding, to 53 bits.
inline Bounded stored(const Bounded& a) { return {a.value, kCarry * a.error + kRounding * std::fabs(a.value)}; }

// A function with a slope of at most 1 in magnitude, evaluated here at the argument's
// value within approximation of its exact value there: the function's exact value at
// the soft-float's argument.
inline Bounded approximated(double value, double approximation, const Bounded& argument) {
    return {value, approximation + argument.error};
}

// That value correctly rounded to the extended format, as the soft-float's sine and
// arctangent give it.
inline Bounded extendedRounded(const Bounded& a) { return rounded(a.value, a.error); }

// The neighbours of a finite double.
inline double nextUp(double x) {
    if (x == 0) return 0x1p-1074;
    const auto bits = bitCast<std::uint64_t>(x);
    return bitCast<double>(x > 0 ? bits + 1 : bits - 1);
}
inline double nextDown(double x) { return -nextUp(-x); }

// Doubles below and above the soft-float's value, for a quantity followed at all: its
// value and error below 2^100 (neither infinite nor NaN).
struct Enclosure {
    double low;
    double high;
};
inline std::optional<Enclosure> enclosure(const Bounded& a) {
    if (!(std::fabs(a.value) < 0x1p100 && a.error < 0x1p100)) return std::nullopt;
    return Enclosure{nextDown(a.value - a.error), nextUp(a.value + a.error)};
}

// A double rounded to the 6-byte real's 40 bits, ties away from zero (ToReal6's
// rounding), as a double: the 13 fraction bits below them rounded off the bit pattern,
// a carry running into the exponent. For zero and magnitudes from 2^-100 to 2^100, in
// the 6-byte real's range.
inline double roundedToReal6(double x) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63, kDropped = (std::uint64_t{1} << 13) - 1;
    const auto bits = bitCast<std::uint64_t>(x);
    const std::uint64_t magnitude = ((bits & ~kSign) + (kDropped + 1) / 2) & ~kDropped;
    return bitCast<double>((bits & kSign) | magnitude);
}

// ToReal6 of the soft-float's value as a double, where every value of the enclosure
// rounds alike: rounding is monotonic, so the ends agreeing decide everything between.
inline std::optional<double> decidedReal6(const Bounded& a) {
    const std::optional<Enclosure> e = enclosure(a);
    if (!e || !(std::fabs(e->low) >= 0x1p-100 && std::fabs(e->high) >= 0x1p-100)) return std::nullopt;
    const double low = roundedToReal6(e->low), high = roundedToReal6(e->high);
    if (low != high) return std::nullopt;
    return low;
}

// TruncToInt(ToReal6(value)) of the soft-float's value, where every value of the
// enclosure gives the same figure, below 2^30 in magnitude: truncation is monotonic
// too, and a double's truncation to an integer depends on no mode.
inline std::optional<std::int32_t> decidedFigure(const Bounded& a) {
    const std::optional<Enclosure> e = enclosure(a);
    if (!e || !(std::fabs(e->low) < 0x1p30 && std::fabs(e->high) < 0x1p30)) return std::nullopt;
    const auto low = static_cast<std::int32_t>(roundedToReal6(e->low));
    const auto high = static_cast<std::int32_t>(roundedToReal6(e->high));
    if (low != high) return std::nullopt;
    return low;
}

}  // namespace calc::fast
