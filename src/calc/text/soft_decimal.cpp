#include "text/soft_decimal.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "arith/hard_cases/hard_cases.h"
#include "arith/rounding.h"
#include "arith/wide_integer.h"
#include "text/decimal_layout.h"

namespace calc {

namespace {

using wide::U128;

// Values m * 2^(e - 63) with 10^kLowest <= 2^e < 10^(kHighest + 1) are written
// here. Their digits are m * 5^j * 2^(e - 63 + j) rounded, j = 20 - D for the decimal
// exponent D of the first digit: j runs up to 20 - kLowest, and 5^55 is the last
// power below 2^128, for products below 2^192; at the top, D up to 20 keeps j >= 0.
constexpr int kLowest = -35;
constexpr int kHighest = 19;

constexpr auto kPowersOfFive = [] {
    std::array<U128, kDecimalDigits - 1 - kLowest + 1> powers{};
    powers[0] = U128{0, 1};
    for (std::size_t j = 1; j < powers.size(); ++j) {
        powers[j] = wide::add(wide::shiftLeft(powers[j - 1], 2), powers[j - 1]);
    }
    return powers;
}();
static_assert(kPowersOfFive.back().hi >> 63 == 1, "5^55 fills the 128 bits");

constexpr std::uint64_t kFiveTo18 = 3'814'697'265'625;
constexpr std::uint64_t kTenTo18 = kFiveTo18 << 18;
constexpr std::uint64_t kTenTo9 = 1'000'000'000;
constexpr U128 kTenTo21 = wide::multiply(kTenTo18, 1000);

// floor(e * log10(2)), exact for |e| < 1651.
constexpr int floorLog10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

// m * 5^j * 2^shift rounded to nearest, ties to even: exact with j from 0 to 55 and a
// result below 2^71, as the digits of the range are.
U128 scaled(std::uint64_t m, int j, int shift) {
    const wide::U192 product = wide::multiply(kPowersOfFive[static_cast<std::size_t>(j)], m);
    if (shift >= 0) {
        return wide::shiftLeft(U128{product.mid, product.lo}, shift);  // the product is below the result
    }
    return rounding::shiftRightRounded(product, -shift);
}

// "00" to "99", for writing two digits a step.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// As one load and one store of two bytes.
void writePair(std::uint64_t pair, char* out) { std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * pair)], 2); }

// The nine digits of n < 10^9, leading zeros included, without a chain of divisions:
// n / 10^8 in fixed point with 57 fraction bits, rounded up by less than 1.7e-9
// overall; each multiplication by 100 brings two more digits before the point, and
// the error, 100 times larger each time, stays below the 10^(2i - 8) that the i-th
// step's fraction keeps from the next integer.
void writeNineDigits(std::uint32_t n, char* out) {
    constexpr int kFraction = 57;
    constexpr std::uint64_t kOneOver10To8 = 1'441'151'881;  // ceil(2^57 / 10^8)
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFraction) - 1;
    std::uint64_t y = n * kOneOver10To8;
    out[0] = static_cast<char>('0' + (y >> kFraction));
    // Unrolled (clang reads GCC's pragma too): the loop's own steps would weigh on the
    // pairs (docs/benchmarks.md).
#pragma GCC unroll 4
    for (int i = 1; i < 9; i += 2) {
        y = (y & kFractionMask) * 100;
        writePair(y >> kFraction, out + i);
    }
}

}  // namespace

DecimalText decimal(const SoftExtended& x) {
    if (x.isNaN()) {
        return "nan";
    }
    if (x.isInfinite()) {
        return x < 0.0 ? "-inf" : "inf";
    }
    const ExtendedParts p = x.parts();
    if (p.significand == 0) {
        return p.negative ? "-0" : "0";
    }
    const int first = floorLog10OfPowerOfTwo(p.exponent);
    if (first < kLowest || first > kHighest) {
        char rounded[kDecimalDigits + 1];
        const long exponent = hard_cases::decimalDigits(p, kDecimalDigits, rounded);
        return decimalLayout(p.negative, rounded, exponent);
    }
    // 10^first <= x < 10^(first + 1.302): the rounded digits, from 10^20 on, can
    // reach 10^21 only when x or its rounding lies at 10^(first + 1) or above; then
    // they are rounded once more from the exact value, one decimal place higher.
    int decimalExponent = first;
    const int shift = p.exponent - 63;
    U128 digits = scaled(p.significand, kDecimalDigits - 1 - first, shift + kDecimalDigits - 1 - first);
    if (!wide::less(digits, kTenTo21)) {
        ++decimalExponent;
        digits = scaled(p.significand, kDecimalDigits - 2 - first, shift + kDecimalDigits - 2 - first);
    }
    // 10^20 <= digits < 10^21 < 2^70: the top three, then two groups of nine. Divided
    // by 10^18 as by 2^18, then by 5^18, in 64 bits; the remainder is below 2^64.
    const std::uint64_t top = (digits.hi << 46 | digits.lo >> 18) / kFiveTo18;
    const std::uint64_t rest = digits.lo - top * kTenTo18;
    char text[kDecimalDigits];
    text[0] = static_cast<char>('0' + top / 100);
    writePair(top % 100, text + 1);
    writeNineDigits(static_cast<std::uint32_t>(rest / kTenTo9), text + 3);
    writeNineDigits(static_cast<std::uint32_t>(rest % kTenTo9), text + 12);
    return decimalLayout(p.negative, text, decimalExponent);
}

}  // namespace calc
