/*
 * Checks that extended arithmetic rounds once to a 64-bit significand, ties to even, and that
 * invalid operations, division by zero and overflow throw unless masked. Two tables drive most of
 * it, one comparing the sign, significand and exponent of results, the other the doubles they are
 * stored as. Each table entry holds a callable, which expectOutcome runs so that a failure
 * surfaces inside the check. The remaining tests cover nested trap masking and independence from
 * the host's rounding mode.
 */
#include "extended.h"

#include <cfenv>
#include <limits>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "expect_failure.h"
#include "traps.h"

namespace calc {
namespace {

using Parts = Extended::Parts;

// The value is significand * 2^(exponent - 63), and the leading bit need not be set: 0x100000001
// with exponent 0 is a little over 2^-31.
Extended ext(bool negative, std::uint64_t significand, int exponent) {
    return Extended::fromParts(negative, significand, exponent);
}

// Compares field by field because == would not tell -0 from +0. Results come back with the leading
// bit set, or as zero with exponent 0.
void expectParts(const Extended& x, Parts expected) {
    const Parts p = x.parts();
    EXPECT_EQ(p.negative, expected.negative);
    EXPECT_EQ(p.significand, expected.significand) << std::hex << p.significand;
    EXPECT_EQ(p.exponent, expected.exponent);
}

const Extended kMax = ext(false, ~std::uint64_t{0}, 16383);
const Extended kMinNormal = ext(false, std::uint64_t{1} << 63, -16382);
// This is 2^-16445, the spacing of the subnormals. Parts keep the leading bit set even here, so
// the exponent drops below -16382 instead.
const Extended kMinSubnormal = ext(false, std::uint64_t{1} << 63, -16445);

// op is deferred: evaluating it while the table is built would throw outside any test.
struct OperationCase {
    const char* name;
    std::function<Extended()> op;
    Parts expected;  // unused when it fails
    std::string failure;
};

class ExtendedOperation : public testing::TestWithParam<OperationCase> {};

TEST_P(ExtendedOperation, RoundsOnceOrFails) {
    const OperationCase& c = GetParam();
    expectOutcome([&] { expectParts(c.op(), c.expected); }, c.failure);
}

// 0x100000001 squared is 2^64 + 2^33 + 1, one bit too long: the dropped 1 is a tie, and the kept
// bits are even, so it rounds down. With 0x100000003 the kept bits are odd and it rounds up. In
// overflow_sum the addend is half a unit of kMax, whose last bit is odd, so the tie carries to
// 2^16384. Sixteen factors of 1e300 would still fit; the seventeenth reaches 1e5100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedOperation,
    testing::Values(
        // Rounding to 64 bits, ties to even.
        OperationCase{"one_third", [] { return Extended(1) / 3; }, {false, 0xAAAAAAAAAAAAAAABu, -2}, kNone},
        OperationCase{"tie_to_even_down", [] { return ext(false, 0x100000001, 0) * ext(false, 0x100000001, 0); },
                      {false, 0x8000000100000000u, -62}, kNone},
        OperationCase{"tie_to_even_up", [] { return ext(false, 0x100000001, 0) * ext(false, 0x100000003, 0); },
                      {false, 0x8000000200000002u, -62}, kNone},
        OperationCase{"sqrt_two", [] { return sqrt(Extended(2)); }, {false, 0xB504F333F9DE6484u, 0}, kNone},
        OperationCase{"sqrt_minus_zero", [] { return sqrt(Extended(-0.0)); }, {true, 0, 0}, kNone},
        OperationCase{"largest_finite", [] { return kMax * 1; }, {false, ~std::uint64_t{0}, 16383}, kNone},
        // Subnormals keep only the bits the format has, rounded once.
        OperationCase{"subnormal_exact", [] { return kMinNormal / 4; }, {false, 1ull << 63, -16384}, kNone},
        OperationCase{"half_min_subnormal_ties_to_zero", [] { return kMinSubnormal / 2; }, {false, 0, 0}, kNone},
        OperationCase{"one_and_half_min_subnormal_ties_to_even",
                      [] { return kMinSubnormal * 3 / 2; }, {false, 1ull << 63, -16444}, kNone},
        OperationCase{"subnormal_loses_low_bits",
                      [] { return ext(false, 0xFFFFFFFFFFFFFFFFu, -16382) / 4; }, {false, 1ull << 63, -16383}, kNone},
        // The trapped conditions.
        OperationCase{"sqrt_negative", [] { return sqrt(Extended(-1e-300)); }, {}, kInvalid},
        OperationCase{"zero_by_zero", [] { return Extended(0) / Extended(-0.0); }, {}, kInvalid},
        OperationCase{"divide_by_zero", [] { return Extended(-3) / 0; }, {}, kZeroDivide},
        OperationCase{"overflow_sum", [] { return kMax + ext(false, 1ull << 63, 16383 - 64); }, {}, kOverflow},
        OperationCase{"overflow_product", [] { return Extended(1e300) * 1e300 * 1e300 * 1e300 * 1e300 * 1e300 *
                                                      1e300 * 1e300 * 1e300 * 1e300 * 1e300 * 1e300 *
                                                      1e300 * 1e300 * 1e300 * 1e300 * 1e300; },
                      {}, kOverflow}),
    [](const auto& p) { return std::string(p.param.name); });

struct StoreCase {
    const char* name;
    std::function<Extended()> value;
    double expected;
    std::string failure;
};

class ExtendedStore : public testing::TestWithParam<StoreCase> {};

// The value is computed and stored inside the same callable, so expected goes unread when either
// step throws.
TEST_P(ExtendedStore, RoundsToDoubleOrOverflows) {
    const StoreCase& c = GetParam();
    expectOutcome([&] { EXPECT_EQ(c.value().toDouble(), c.expected) << std::hexfloat << c.value().toDouble(); },
                  c.failure);
}

// A double keeps 53 of the 64 bits, so its unit is 0x800 here and 0x400 is the tie. 0x...FBFF is
// just under the midpoint above the largest double and rounds down to it; 0x...FC00 is the
// midpoint and overflows. 1e309 fits the extended range, so there it is the store that fails, not
// the product.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedStore,
    testing::Values(
        StoreCase{"third", [] { return Extended(1) / 3; }, 0x1.5555555555555p-2, kNone},
        StoreCase{"tie_to_even", [] { return ext(false, 0x8000000000000400u, 0); }, 1.0, kNone},
        StoreCase{"above_tie", [] { return ext(false, 0x8000000000000401u, 0); }, 0x1.0000000000001p0, kNone},
        StoreCase{"denormal_1e_minus_320", [] { return Extended(1e-300) / 1e20; }, 0x0.00000000007e8p-1022, kNone},
        StoreCase{"below_half_min_denormal", [] { return Extended(0x1p-1074) * 0.375; }, 0.0, kNone},
        StoreCase{"max_double", [] { return Extended(std::numeric_limits<double>::max()); },
                  std::numeric_limits<double>::max(), kNone},
        StoreCase{"rounds_to_max_double", [] { return ext(false, 0xFFFFFFFFFFFFFBFFu, 1023); },
                  std::numeric_limits<double>::max(), kNone},
        StoreCase{"rounds_beyond_max_double", [] { return ext(false, 0xFFFFFFFFFFFFFC00u, 1023); }, 0, kOverflow},
        StoreCase{"beyond_max_1e309", [] { return Extended(1e308) * 10; }, 0, kOverflow},
        StoreCase{"beyond_min_minus_1e309", [] { return Extended(-1e308) * 10; }, 0, kOverflow}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MaskedTraps, RecordsInsteadOfThrowingAndRestoresTrapsAfterwards) {
    {
        MaskedTraps masked;
        const Extended inf = Extended(1) / 0;
        EXPECT_TRUE(masked.raised(Condition::ZeroDivide));
        EXPECT_FALSE(masked.raised(Condition::Overflow));
        EXPECT_TRUE(inf > kMax);
        {
            // The inner guard keeps its own record: its overflow must not show up in the outer
            // one, which must go on masking once the inner scope ends.
            MaskedTraps inner;
            (void)(kMax * 2);
            EXPECT_TRUE(inner.raised(Condition::Overflow));
        }
        EXPECT_FALSE(masked.raised(Condition::Overflow));
        (void)sqrt(Extended(-1));
        EXPECT_TRUE(masked.raised(Condition::Invalid));
    }
    // With both guards gone, the same overflow throws again.
    expectOutcome([] { (void)(kMax * 2); }, kOverflow);
}

TEST(Extended, IgnoresTheHostRoundingMode) {
    const int saved = std::fegetround();
    for (const int mode : {FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
        std::fesetround(mode);
        // Rounding toward zero would end this significand in ...AAAA instead of ...AAAB.
        expectParts(Extended(1) / 3, {false, 0xAAAAAAAAAAAAAAABu, -2});
        EXPECT_EQ((Extended(1) / 3).toDouble(), 0x1.5555555555555p-2);
        // Both signs are needed: rounding upward would disturb only the positive quotient's
        // double, rounding downward only the negative one's.
        EXPECT_EQ((Extended(-1) / 3).toDouble(), -0x1.5555555555555p-2);
    }
    std::fesetround(saved);
}

}  // namespace
}  // namespace calc
