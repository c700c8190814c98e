// The 128-bit helpers of the soft-float, both the native path (where the compiler has
// a 128-bit type) and the portable one that i386 uses, and the 192-bit ones of its
// decimal text, against plain shift-and-add, bit-by-bit long division and shifts.

#include "arith/wide_integer.h"

#include <gtest/gtest.h>

#include "arith/rounding.h"
#include "generated_inputs.h"

namespace calc::wide {
namespace {

using rounding::shiftRightRounded;

U128 slowMultiply(std::uint64_t a, std::uint64_t b) {
    U128 product, addend{0, a};
    for (int bit = 0; bit < 64; ++bit) {
        if ((b >> bit & 1) != 0) {
            product = add(product, addend);
        }
        addend = shiftLeft(addend, 1);
    }
    return product;
}

QuotientRemainder slowDivide(const U128& n, std::uint64_t d) {
    std::uint64_t quotient = 0;
    U128 remainder{};
    for (int bit = 127; bit >= 0; --bit) {
        const bool carry = (remainder.hi >> 63) != 0;
        remainder = shiftLeft(remainder, 1);
        remainder.lo |= (bit >= 64 ? n.hi >> (bit - 64) : n.lo >> bit) & 1;
        if (carry || !less(remainder, U128{0, d})) {
            remainder = subtract(remainder, U128{0, d});
            quotient = quotient << 1 | 1;
        } else {
            quotient <<= 1;
        }
    }
    return {quotient, remainder.lo};
}

// Random words, half of them with long runs of ones or zeros, where carries go wrong.
std::uint64_t word(testing::Random& random) {
    const std::uint64_t w = random.next();
    switch (random.next() % 4) {
        case 0: return w >> (random.next() % 64);
        case 1: return ~(w >> (random.next() % 64));
        default: return w;
    }
}

TEST(WideInteger, NativeAndPortableProductsAreExact) {
    testing::Random random(11);
    for (const auto& [a, b] : {std::pair<std::uint64_t, std::uint64_t>{~0ull, ~0ull}, {0, ~0ull}, {1ull << 63, 2}}) {
        EXPECT_EQ(multiply(a, b), slowMultiply(a, b));
        EXPECT_EQ(multiplyPortable(a, b), slowMultiply(a, b));
    }
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = word(random), b = word(random);
        const U128 expected = slowMultiply(a, b);
        ASSERT_EQ(multiply(a, b), expected) << a << " * " << b;
        ASSERT_EQ(multiplyPortable(a, b), expected) << a << " * " << b;
    }
}

TEST(WideInteger, NativeAndPortableQuotientsAreExact) {
    testing::Random random(12);
    const auto check = [](const U128& n, std::uint64_t d) {
        const QuotientRemainder expected = slowDivide(n, d);
        const QuotientRemainder native = divide(n, d), portable = dividePortable(n, d);
        ASSERT_EQ(native.quotient, expected.quotient) << n.hi << ":" << n.lo << " / " << d;
        ASSERT_EQ(native.remainder, expected.remainder) << n.hi << ":" << n.lo << " / " << d;
        ASSERT_EQ(portable.quotient, expected.quotient) << n.hi << ":" << n.lo << " / " << d;
        ASSERT_EQ(portable.remainder, expected.remainder) << n.hi << ":" << n.lo << " / " << d;
    };
    check({~0ull - 1, ~0ull}, ~0ull);
    check({0, 5}, 1);
    check({(1ull << 63) - 1, ~0ull}, 1ull << 63);
    check({0x7FFFFFFF, 0xFFFFFFFF00000000}, 0x80000000FFFFFFFF);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t d = word(random);
        if (d == 0) {
            d = 1;
        }
        const U128 n{word(random) % d, word(random)};
        check(n, d);
    }
}

// The 192-bit product and the rounded shift that decimal digits come from.
U192 slowMultiply(const U128& a, std::uint64_t b) {
    U192 product;
    for (int bit = 0; bit < 64; ++bit) {
        if ((b >> bit & 1) != 0) {
            const U128 low = add(U128{0, product.lo}, U128{0, bit == 0 ? a.lo : a.lo << bit});
            const std::uint64_t carry = low.hi;
            const U128 shifted = bit == 0 ? U128{0, a.hi} : U128{a.hi >> (64 - bit), a.hi << bit | a.lo >> (64 - bit)};
            const U128 high = add(add(U128{product.hi, product.mid}, shifted), U128{0, carry});
            product = {high.hi, high.lo, low.lo};
        }
    }
    return product;
}

// One bit at a time, keeping the last bit shifted out and whether any before it was set.
U128 slowShiftRightRounded(U192 a, int n) {
    bool half = false, below = false;
    for (int i = 0; i < n; ++i) {
        below = below || half;
        half = (a.lo & 1) != 0;
        a = {a.hi >> 1, a.mid >> 1 | a.hi << 63, a.lo >> 1 | a.mid << 63};
    }
    const U128 kept{a.mid, a.lo};
    return half && (below || (kept.lo & 1) != 0) ? add(kept, U128{0, 1}) : kept;
}

TEST(WideInteger, WideProductsAndRoundedShiftsAreExact) {
    testing::Random random(13);
    EXPECT_EQ(multiply(U128{~0ull, ~0ull}, ~0ull), (U192{~0ull - 1, ~0ull, 1}));
    EXPECT_EQ(shiftRightRounded(U192{0, 0, 0b0101}, 1), (U128{0, 0b10}));  // 2.5 to 2
    EXPECT_EQ(shiftRightRounded(U192{0, 0, 0b0111}, 1), (U128{0, 0b100}));  // 3.5 to 4
    EXPECT_EQ(shiftRightRounded(U192{1ull << 62, 0, 0}, 191), (U128{0, 0}));  // one half, to even
    EXPECT_EQ(shiftRightRounded(U192{3ull << 62, 0, 0}, 191), (U128{0, 2}));  // one and a half
    for (int i = 0; i < 200000; ++i) {
        const U128 a{word(random), word(random)};
        const std::uint64_t b = word(random);
        const U192 product = multiply(a, b);
        ASSERT_EQ(product, slowMultiply(a, b)) << a.hi << ":" << a.lo << " * " << b;

        const int n = static_cast<int>(random.between(1, 191));
        U192 shifted{word(random), word(random), word(random)};
        if (n <= 64) {  // a quotient below 2^127
            shifted.hi = n == 1 ? 0 : shifted.hi >> (65 - n);
        }
        if (random.chance(25)) {  // an exact tie: the half bit alone below the kept ones
            std::uint64_t* words[] = {&shifted.lo, &shifted.mid, &shifted.hi};
            for (int bit = 0; bit < n; ++bit) {
                std::uint64_t& w = *words[bit / 64];
                const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
                w = bit == n - 1 ? w | mask : w & ~mask;
            }
        }
        ASSERT_EQ(shiftRightRounded(shifted, n), slowShiftRightRounded(shifted, n))
            << shifted.hi << ":" << shifted.mid << ":" << shifted.lo << " >> " << n;
    }
}

}  // namespace
}  // namespace calc::wide
