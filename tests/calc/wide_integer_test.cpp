// The 128-bit helpers of the soft-float, both the native path (where the compiler has
// a 128-bit type) and the portable one that i386 uses, against plain shift-and-add
// and bit-by-bit long division.

#include "wide_integer.h"

#include <gtest/gtest.h>

#include "generated_inputs.h"

namespace calc::wide {
namespace {

// Checks 64-by-64-bit products and 128-by-64-bit quotients, native and portable, against results
// built one bit at a time, on a few edge operands and 200000 random ones per operation.
// slowMultiply() adds a copy of a, shifted to each set bit of b: 5 * 3 is 5 + 10. The slow
// versions themselves use add, subtract, less and shiftLeft, so the comparison also depends on
// those.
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

// Needs n.hi < d, so that the quotient fits 64 bits. For 5 / 2 the bits 1, 0, 1 give quotient bits
// 0, 1, 0 and leave remainder 1.
QuotientRemainder slowDivide(const U128& n, std::uint64_t d) {
    std::uint64_t quotient = 0;
    U128 remainder{};
    for (int bit = 127; bit >= 0; --bit) {
        const bool carry = (remainder.hi >> 63) != 0;
        remainder = shiftLeft(remainder, 1);
        // Taking the bit from hi or lo also keeps each shift count below 64.
        remainder.lo |= (bit >= 64 ? n.hi >> (bit - 64) : n.lo >> bit) & 1;
        // The remainder was below d before doubling, so one subtraction is enough to bring it
        // below d again.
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
    // The largest high word allowed, d - 1: the quotient is 2^64 - 1 and the remainder d - 1.
    check({~0ull - 1, ~0ull}, ~0ull);
    check({0, 5}, 1);
    check({(1ull << 63) - 1, ~0ull}, 1ull << 63);
    // The quotient is 0xFFFFFFFE, while dividing by the top 32 bits of d alone would suggest
    // 0xFFFFFFFF.
    check({0x7FFFFFFF, 0xFFFFFFFF00000000}, 0x80000000FFFFFFFF);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t d = word(random);
        if (d == 0) {
            d = 1;
        }
        // Reducing the high word modulo d keeps the quotient within 64 bits; d must already be
        // nonzero here.
        const U128 n{word(random) % d, word(random)};
        check(n, d);
    }
}

}  // namespace
}  // namespace calc::wide
