#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace calc::wide {

#ifdef __SIZEOF_INT128__
// The compiler's own 128-bit type, where it has one (not on i386).
__extension__ typedef unsigned __int128 Native128;
#endif

// An unsigned 128-bit integer as two 64-bit halves, the width the soft-float needs
// for exact products and aligned sums; i386 has no native 128-bit type.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(const U128&, const U128&) = default;
};

constexpr bool less(const U128& a, const U128& b) noexcept { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

constexpr U128 add(const U128& a, const U128& b) noexcept {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

constexpr U128 subtract(const U128& a, const U128& b) noexcept {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

// Shifts by 0 to 127 bits.
constexpr U128 shiftLeft(const U128& a, int n) noexcept {
    if (n == 0) {
        return a;
    }
    if (n >= 64) {
        return {a.lo << (n - 64), 0};
    }
    return {a.hi << n | a.lo >> (64 - n), a.lo << n};
}

// The full product from 32-bit halves, for hosts without a 128-bit type; also what
// the tests hold the native path against.
constexpr U128 multiplyPortable(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32, bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t lowLow = aLo * bLo, highLow = aHi * bLo, lowHigh = aLo * bHi, highHigh = aHi * bHi;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

constexpr U128 multiply(std::uint64_t a, std::uint64_t b) noexcept {
#ifdef __SIZEOF_INT128__
    const Native128 p = static_cast<Native128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiplyPortable(a, b);
#endif
}

// An unsigned 192-bit integer as three 64-bit words: the exact product of a
// significand with a power of five, from which decimal digits are rounded.
struct U192 {
    std::uint64_t hi = 0;
    std::uint64_t mid = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(const U192&, const U192&) = default;
};

constexpr U192 multiply(const U128& a, std::uint64_t b) noexcept {
    const U128 low = multiply(a.lo, b);
    const U128 high = add(multiply(a.hi, b), U128{0, low.hi});
    return {high.hi, high.lo, low.lo};
}

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (n.hi * 2^64 + n.lo) / d for n.hi < d, so that the quotient fits 64 bits: long
// division in 32-bit digits on a normalised divisor (Knuth's algorithm D, two digits).
constexpr QuotientRemainder dividePortable(const U128& n, std::uint64_t d) noexcept {
    const int shift = std::countl_zero(d);
    d <<= shift;
    const std::uint64_t nHi = shift == 0 ? n.hi : (n.hi << shift | n.lo >> (64 - shift));
    const std::uint64_t nLo = n.lo << shift;
    const std::uint64_t dHi = d >> 32, dLo = d & 0xFFFFFFFFu;
    const std::uint64_t n1 = nLo >> 32, n0 = nLo & 0xFFFFFFFFu;

    // One 32-bit quotient digit of (top * 2^32 + next) / d, top < d.
    const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = top / dHi;
        std::uint64_t r = top - q * dHi;
        while (q >> 32 != 0 || q * dLo > (r << 32 | next)) {
            --q;
            r += dHi;
            if (r >> 32 != 0) {
                break;
            }
        }
        rest = (top << 32 | next) - q * d;
        return q;
    };
    std::uint64_t middle = 0, rest = 0;
    const std::uint64_t q1 = digit(nHi, n1, middle);
    const std::uint64_t q0 = digit(middle, n0, rest);
    return {q1 << 32 | q0, rest >> shift};
}

// The same, for n.hi < d.
constexpr QuotientRemainder divide(const U128& n, std::uint64_t d) noexcept {
#ifdef __x86_64__
    // The compiler divides its 128-bit type by a library call, for any quotient; one
    // divq does it here, where the quotient is known to fit (else it would fault).
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient, remainder;
        asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(n.lo), "d"(n.hi), "rm"(d));
        return {quotient, remainder};
    }
#endif
#ifdef __SIZEOF_INT128__
    const Native128 wide = static_cast<Native128>(n.hi) << 64 | n.lo;
    return {static_cast<std::uint64_t>(wide / d), static_cast<std::uint64_t>(wide % d)};
#else
    return dividePortable(n, d);
#endif
}

}  // namespace calc::wide
