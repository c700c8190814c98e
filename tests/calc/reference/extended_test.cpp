/*
 * Pins the extended arithmetic bit by bit: single operations, loads from double and stores back to
 * double. Operands are built from sign, significand and exponent and results are taken apart the
 * same way, so expectations do not pass through decimal text. Loads and stores are crossed with
 * the host states, while the operation table runs in the environment it finds. A trapped condition
 * throws unless a MaskedTraps object is alive, in which case it is recorded and the operation
 * returns a value such as infinity.
 */
#include "reference/extended.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "expect_failure.h"
#include "host_fp_state.h"
#include "arith/traps.h"

namespace calc::reference {
namespace {

using Parts = Extended::Parts;

// The value is significand * 2^(exponent - 63), so 1 << 63 with exponent 0 is 1.0. The top bit
// need not be set: the tie cases below pass 0x100000001, and results come back from parts()
// normalized.
Extended ext(bool negative, std::uint64_t significand, int exponent) {
    return Extended::fromParts(negative, significand, exponent);
}

// Comparing field by field tells minus zero from zero, which a floating-point comparison would
// treat as equal. Zero is expected with significand 0 and exponent 0.
void expectParts(const Extended& x, Parts expected) {
    const Parts p = x.parts();
    EXPECT_EQ(p.negative, expected.negative);
    EXPECT_EQ(p.significand, expected.significand) << std::hex << p.significand;
    EXPECT_EQ(p.exponent, expected.exponent);
}

// All 64 significand bits set at the top exponent, so rounding up by one unit in the last place
// overflows.
const Extended kMax = ext(false, ~std::uint64_t{0}, 16383);
const Extended kMinNormal = ext(false, std::uint64_t{1} << 63, -16382);
// This is 2^-16445, the spacing of the subnormal grid and 63 binary places below kMinNormal. Its
// parts still show the top bit set, although only one bit of precision is left.
const Extended kMinSubnormal = ext(false, std::uint64_t{1} << 63, -16445);

struct OperationCase {
    const char* name;
    // Deferred in a function so that a throwing operation throws inside expectOutcome and not
    // while the table is being built.
    std::function<Extended()> op;
    Parts expected;  // unused when it fails
    std::string failure;
};

class ExtendedOperation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(ExtendedOperation, RoundsOnceOrFails) {
    const OperationCase& c = GetParam();
    // When the operation throws, expectParts is not reached, so the empty Parts of a failing case
    // are not compared.
    expectOutcome([&] { expectParts(c.op(), c.expected); }, c.failure);
}

// In tie_to_even_down the product is (2^32 + 1)^2 = 2^64 + 2^33 + 1, one bit too long; halved it
// ends in .5 and goes to the even 0x8000000100000000. In overflow_sum the addend is half a unit in
// the last place of kMax, a tie that rounds up out of range. In overflow_product sixteen factors
// reach 1e4800, which still fits, and the seventeenth overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedOperation,
    ::testing::Values(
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

// Loads and stores work on the bits, so none of the host states may change them.

struct LoadCase {
    const char* name;
    double value;
    Parts expected;
};

class ExtendedLoad : public calc::testing::HostStateTest<std::tuple<calc::testing::HostState, LoadCase>> {};

// Only the load and the store run under the changed state; their results are kept as integers and
// compared afterwards. A comparison of doubles could take subnormals for zero under
// denormals-are-zero, and would not tell -0.0 from 0.0.
TEST_P(ExtendedLoad, IsExactAndStoresBackUnchanged) {
    const LoadCase& c = std::get<1>(GetParam());
    Parts loaded;
    std::uint64_t stored;
    {
        const calc::testing::ChangedHostState changed(state());
        const Extended x(c.value);
        loaded = x.parts();
        stored = std::bit_cast<std::uint64_t>(x.toDouble());
    }
    EXPECT_EQ(loaded.negative, c.expected.negative);
    EXPECT_EQ(loaded.significand, c.expected.significand) << std::hex << loaded.significand;
    EXPECT_EQ(loaded.exponent, c.expected.exponent);
    EXPECT_EQ(stored, std::bit_cast<std::uint64_t>(c.value)) << std::hex << stored;
}

// Double subnormals become normalized here, since the extended exponent reaches much lower. For
// 1e-320 the stored fraction is 0x7e8, whose top bit is bit 10, so the exponent is -1074 + 10 =
// -1064 and the bits shifted to the top give 0xFD followed by zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedLoad,
    ::testing::Combine(
        ::testing::ValuesIn(calc::testing::kHostStates),
        ::testing::Values(LoadCase{"one", 1.0, {false, 1ull << 63, 0}},
                        LoadCase{"minus_zero", -0.0, {true, 0, 0}},
                        LoadCase{"max_double", std::numeric_limits<double>::max(), {false, 0xFFFFFFFFFFFFF800u, 1023}},
                        LoadCase{"min_normal", 0x1p-1022, {false, 1ull << 63, -1022}},
                        LoadCase{"max_subnormal", 0x0.fffffffffffffp-1022, {false, 0xFFFFFFFFFFFFF000u, -1023}},
                        LoadCase{"subnormal_1e_minus_320", 0x0.00000000007e8p-1022, {false, 0xFD00000000000000u, -1064}},
                        LoadCase{"negative_subnormal", -0x0.8p-1022, {true, 1ull << 63, -1023}},
                        LoadCase{"min_subnormal", 0x0.0000000000001p-1022, {false, 1ull << 63, -1074}})),
    calc::testing::caseAndStateName);

struct StoreCase {
    const char* name;
    // Evaluated under the changed host state, so the arithmetic that prepares the operand is
    // exercised there as well as the store.
    std::function<Extended()> value;
    std::uint64_t expected;  // the double's bits
    std::string failure;
};

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

class ExtendedStore : public calc::testing::HostStateTest<std::tuple<calc::testing::HostState, StoreCase>> {};

TEST_P(ExtendedStore, RoundsOnceToDoubleOrOverflows) {
    const StoreCase& c = std::get<1>(GetParam());
    std::uint64_t stored = 0;
    {
        const calc::testing::ChangedHostState changed(state());
        expectOutcome([&] { stored = bits(c.value().toDouble()); }, c.failure);
    }
    // A failing store assigns nothing and leaves stored at 0, so the bits are compared only for
    // cases that must succeed.
    if (c.failure == kNone) {
        EXPECT_EQ(stored, c.expected) << std::hexfloat << std::bit_cast<double>(stored);
    }
}

// A double keeps 53 of the 64 bits, so the low 11 are rounded away and 0x400 is exactly half a
// unit: it ties to 1.0, while 0x401 goes up. In the no_double_rounding case the value lies just
// above half of 2^-1074; rounding to 53 bits first would drop the excess and the tie would then
// give 0 instead of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedStore,
    ::testing::Combine(
        ::testing::ValuesIn(calc::testing::kHostStates),
        ::testing::Values(
            StoreCase{"third", [] { return Extended(1) / 3; }, bits(0x1.5555555555555p-2), kNone},
            StoreCase{"tie_to_even", [] { return ext(false, 0x8000000000000400u, 0); }, bits(1.0), kNone},
            StoreCase{"above_tie", [] { return ext(false, 0x8000000000000401u, 0); }, bits(0x1.0000000000001p0), kNone},
            StoreCase{"denormal_1e_minus_320", [] { return Extended(1e-300) / 1e20; }, bits(0x0.00000000007e8p-1022),
                      kNone},
            // Subnormal results are rounded once, straight to the subnormal grid.
            StoreCase{"just_above_half_min_denormal_no_double_rounding",
                      [] { return ext(false, 0x8000000000000008u, -1075); }, 1, kNone},
            StoreCase{"half_min_denormal_ties_to_zero", [] { return ext(false, 1ull << 63, -1075); }, 0, kNone},
            StoreCase{"below_half_min_denormal", [] { return Extended(0x1p-1074) * 0.375; }, 0, kNone},
            StoreCase{"denormal_tie_to_even_up", [] { return ext(false, 0xC000000000000000u, -1074); }, 2, kNone},
            StoreCase{"denormal_tie_to_even_down", [] { return ext(false, 0xA000000000000000u, -1073); }, 2, kNone},
            StoreCase{"largest_denormal_rounds_to_min_normal",
                      [] { return ext(false, 0xFFFFFFFFFFFFF800u, -1023); }, bits(0x1p-1022), kNone},
            StoreCase{"negative_underflow_keeps_sign", [] { return ext(true, 1ull << 63, -1080); }, bits(-0.0), kNone},
            StoreCase{"extended_subnormal_to_zero", [] { return kMinSubnormal; }, 0, kNone},
            StoreCase{"max_double", [] { return Extended(std::numeric_limits<double>::max()); },
                      bits(std::numeric_limits<double>::max()), kNone},
            StoreCase{"rounds_to_max_double", [] { return ext(false, 0xFFFFFFFFFFFFFBFFu, 1023); },
                      bits(std::numeric_limits<double>::max()), kNone},
            StoreCase{"rounds_beyond_max_double", [] { return ext(false, 0xFFFFFFFFFFFFFC00u, 1023); }, 0, kOverflow},
            StoreCase{"beyond_max_1e309", [] { return Extended(1e308) * 10; }, 0, kOverflow},
            StoreCase{"beyond_min_minus_1e309", [] { return Extended(-1e308) * 10; }, 0, kOverflow})),
    calc::testing::caseAndStateName);

TEST(ExtendedStore, GivesInfinityOfTheSignUnderMaskedTraps) {
    MaskedTraps masked;
    // The product, -1e309, still fits the extended format, so the overflow comes from the store
    // and not from the multiplication.
    EXPECT_EQ((Extended(-1e308) * 10).toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(masked.raised(Condition::Overflow));
}

TEST(MaskedTraps, RecordsInsteadOfThrowingAndRestoresTrapsAfterwards) {
    {
        MaskedTraps masked;
        const Extended inf = Extended(1) / 0;
        EXPECT_TRUE(masked.raised(Condition::ZeroDivide));
        EXPECT_FALSE(masked.raised(Condition::Overflow));
        EXPECT_TRUE(inf > kMax);
        {
            // The inner object takes over the recording: its overflow must not show in the outer
            // one, which has to go on recording once the inner scope ends.
            MaskedTraps inner;
            (void)(kMax * 2);
            EXPECT_TRUE(inner.raised(Condition::Overflow));
        }
        EXPECT_FALSE(masked.raised(Condition::Overflow));
        (void)sqrt(Extended(-1));
        EXPECT_TRUE(masked.raised(Condition::Invalid));
    }
    // With both objects gone, the same overflow must throw again.
    expectOutcome([] { (void)(kMax * 2); }, kOverflow);
}

TEST(Extended, IgnoresTheHostRoundingMode) {
    const int saved = std::fegetround();
    for (const int mode : {FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
        std::fesetround(mode);
        expectParts(Extended(1) / 3, {false, 0xAAAAAAAAAAAAAAABu, -2});
        EXPECT_EQ((Extended(1) / 3).toDouble(), 0x1.5555555555555p-2);
        EXPECT_EQ((Extended(-1) / 3).toDouble(), -0x1.5555555555555p-2);
    }
    // The rounding mode belongs to the thread and would otherwise carry over into later tests.
    std::fesetround(saved);
}

}  // namespace
}  // namespace calc::reference
