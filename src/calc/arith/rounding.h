#pragma once

#include <cstdint>

#include "calc/bit_cast.h"
#include "arith/parts.h"
#include "arith/traps.h"
#include "arith/wide_integer.h"

// Every narrowing of the core rounds here: extended results, doubles stored, the 6-byte
// real and decimal digits. One rule, one place to hold it to its tables.
namespace calc::rounding {

using wide::U128;
using wide::U192;

enum class Ties { ToEven, AwayFromZero };

// a / 2^n for any n, every bit shifted out ORed into the lowest bit (SoftFloat's
// shiftRightJam): the result still tells an exact value from an inexact one.
constexpr U128 shiftRightSticky(const U128& a, int n) noexcept {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        return {0, (a.hi | a.lo) != 0 ? 1u : 0u};
    }
    if (n >= 64) {
        const int m = n - 64;
        const std::uint64_t lost = (m == 0 ? 0 : a.hi << (64 - m)) | a.lo;
        return {0, (a.hi >> m) | (lost != 0 ? 1u : 0u)};
    }
    const std::uint64_t lost = a.lo << (64 - n);
    return {a.hi >> n, (a.hi << (64 - n) | a.lo >> n) | (lost != 0 ? 1u : 0u)};
}

// Whether kept goes up by one for the bits dropped below it, given as rest: the first
// dropped bit on top, any further one somewhere beneath.
template <Ties ties = Ties::ToEven>
constexpr bool roundsUp(std::uint64_t kept, std::uint64_t rest) noexcept {
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    if constexpr (ties == Ties::AwayFromZero) {
        return rest >= kHalf;
    }
    return rest > kHalf || (rest == kHalf && (kept & 1) != 0);
}

struct Rounded {
    std::uint64_t significand;
    // Rounded up to 2^bits: then significand is 2^(bits - 1) and the exponent rises by one.
    bool carried;
    // The rounded bits as an integer, 2^bits after a carry; for bits below 64.
    constexpr std::uint64_t integer() const noexcept { return significand << (carried ? 1 : 0); }
};

// The round-and-pack step (SoftFloat's roundPackToExtF80): the top `bits` (0 to 64)
// bits of a significand whose high word holds the top, rounded to nearest.
template <Ties ties = Ties::ToEven>
constexpr Rounded roundPack(const U128& significand, int bits) noexcept {
    if (bits == 64) {  // the operations' own lane, short; the general one would shift by 64
        Rounded r{significand.hi, false};
        if (roundsUp<ties>(significand.hi, significand.lo) && ++r.significand == 0) {
            r = {std::uint64_t{1} << 63, true};
        }
        return r;
    }
    const U128 split = shiftRightSticky(significand, 64 - bits);  // kept above, the rest below
    const std::uint64_t rounded = split.hi + (roundsUp<ties>(split.hi, split.lo) ? 1 : 0);
    const bool carried = bits > 0 && (rounded >> bits) != 0;
    return {rounded >> (carried ? 1 : 0), carried};
}

// The binary64 layout: 11 exponent bits with bias 1023 above 52 fraction bits.
inline constexpr std::uint64_t kDoubleSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
inline constexpr std::uint64_t kDoubleQuietNaN = kDoubleInfinity | std::uint64_t{1} << 51;

// The bits of the double nearest significand * 2^(exponent - 63) (top bit set), sign
// aside: 53 bits for a normal double, fewer below it, one rounding either way. From
// kDoubleInfinity on the store overflows.
constexpr std::uint64_t doubleMagnitude(std::uint64_t significand, int exponent) noexcept {
    if (exponent > 1023) {  // beyond any double, and before the field below wraps
        return kDoubleInfinity;
    }
    const bool normal = exponent >= -1022;
    const int bits = normal ? 53 : exponent + 1075;
    if (bits < 0) {
        return 0;
    }
    // The hidden bit, or a carry out of the largest subnormal, adds one to the field.
    const std::uint64_t field = normal ? static_cast<std::uint64_t>(exponent + 1022) << 52 : 0;
    return field + roundPack(U128{significand, 0}, bits).integer();
}

// A finite value stored into a double, as both backends store one; overflow traps
// (infinity under MaskedTraps).
inline double storedDouble(const ExtendedParts& p) {
    std::uint64_t magnitude = p.significand == 0 ? 0 : doubleMagnitude(p.significand, p.exponent);
    if (magnitude >= kDoubleInfinity) {
        trap(Condition::Overflow);
        magnitude = kDoubleInfinity;
    }
    return bitCast<double>((p.negative ? kDoubleSignBit : 0) | magnitude);
}

// a / 2^n rounded to nearest, ties to even, for n from 1 to 191 where the result is
// below 2^128: the exact digits of a decimal text.
constexpr U128 shiftRightRounded(const U192& a, int n) noexcept {
    // Whole words first: the last one shifted out tops the rest, those before only stick.
    std::uint64_t hi = a.hi, mid = a.mid, lo = a.lo, rest = 0;
    bool sticky = false;
    for (; n >= 64; n -= 64) {
        sticky = sticky || rest != 0;
        rest = lo;
        lo = mid;
        mid = hi;
        hi = 0;
    }
    U128 kept{mid, lo};
    if (n > 0) {
        sticky = sticky || rest != 0;
        rest = lo << (64 - n);
        kept = {hi << (64 - n) | mid >> n, mid << (64 - n) | lo >> n};
    }
    return roundsUp(kept.lo, rest | (sticky ? 1 : 0)) ? wide::add(kept, U128{0, 1}) : kept;
}

}  // namespace calc::rounding
