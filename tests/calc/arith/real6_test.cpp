/*
 * Pins a six-byte real format down to its bytes: narrowing to it, widening from it, truncating it
 * to a 32-bit integer and taking its arc cosine. Tables pair each input with the exact result and
 * a failure text, and the parameterized tests hand both to expectOutcome. The literals fix the
 * layout: an exponent byte with bias 129, then the fraction from its lowest byte up, with the sign
 * in the top bit of the last byte. Expected arc cosines are bytes too, so two backends can be held
 * to one table.
 */
#include "arith/real6.h"

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "reference/extended.h"
#include "arith/soft_extended.h"

namespace calc {
namespace {

using reference::Extended;

using Bytes = std::array<std::uint8_t, 6>;

// The value is significand / 2^63 * 2^exponent, so 0x8000000000000000 with exponent 0 is 1. The
// rounding cases need all 64 bits, more than a double literal can hold.
Extended ext(bool negative, std::uint64_t significand, int exponent) {
    return Extended::fromParts(negative, significand, exponent);
}

struct NarrowCase {
    const char* name;
    Extended value;
    // Rows that expect a failure leave this as {}, six zero bytes. That is also the encoding of
    // zero, so only the failure field tells the two apart.
    Bytes expected;
    std::string failure;
};

class ToReal6Narrowing : public testing::TestWithParam<NarrowCase> {};

// Of the 64 significand bits the low 24 are dropped, so half a unit is 0x800000. The tie
// 0x8000000000800000 must give a last byte of 1, where rounding to even would give 0.
TEST_P(ToReal6Narrowing, KeepsFortyBitsRoundingHalfAway) {
    const NarrowCase& c = GetParam();
    expectOutcome([&] { EXPECT_EQ(ToReal6(c.value).bytes, c.expected); }, c.failure);
}

// A carry out of the 40 bits clears the fraction and raises the exponent: 0xFFFFFFFFFF800000 with
// exponent 0 becomes 2, exponent byte 0x82. With exponent 126 the byte is already 0xFF (126 +
// 129), so the same carry has nowhere to go and overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToReal6Narrowing,
    testing::Values(
        NarrowCase{"one", 1.0, {0x81, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"minus_two_and_half", -2.5, {0x82, 0, 0, 0, 0, 0xA0}, kNone},
        NarrowCase{"just_below_one_plus_2_pow_minus_40", ext(false, 0x80000000007FFFFF, 0), {0x81, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"one_plus_2_pow_minus_40_rounds_up", ext(false, 0x8000000000800000, 0), {0x81, 1, 0, 0, 0, 0}, kNone},
        NarrowCase{"minus_just_below_one_plus_2_pow_minus_40", ext(true, 0x80000000007FFFFF, 0),
                   {0x81, 0, 0, 0, 0, 0x80}, kNone},
        NarrowCase{"carry_raises_exponent", ext(false, 0xFFFFFFFFFF800000, 0), {0x82, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"ninety_absorbs_shortfall", 89.99999999995735, {0x87, 0, 0, 0, 0, 0x34}, kNone},
        // The bottom of the range: flushed, not rounded, below (2 - 2^-40) * 2^-129.
        NarrowCase{"rounds_up_to_smallest", ext(false, 0xFFFFFFFFFF800000, -129), {0x01, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"flushed_just_below", ext(false, 0xFFFFFFFFFF7FFFFF, -129), {0, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"tiny_1e_minus_39_is_zero", 1e-39, {0, 0, 0, 0, 0, 0}, kNone},
        NarrowCase{"minus_zero_is_plus_zero", -0.0, {0, 0, 0, 0, 0, 0}, kNone},
        // The top of the range.
        NarrowCase{"largest", ext(false, 0xFFFFFFFFFF7FFFFF, 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, kNone},
        NarrowCase{"carry_overflows", ext(false, 0xFFFFFFFFFF800000, 126), {}, kOverflow},
        NarrowCase{"huge_minus_1e39_overflows", -1e39, {}, kOverflow}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FromReal6, WidensExactlyAndGivesPlusZeroForAnyZeroExponent) {
    const Extended::Parts halfPi = FromReal6<Extended>(kHalfPiReal6).parts();
    // The stored top byte is 0x49. Widening puts the leading one back in place of the sign bit,
    // giving 0xC9, and fills the low 24 bits with zeros.
    EXPECT_EQ(halfPi.significand, 0xC90FDAA221000000u);
    EXPECT_EQ(halfPi.exponent, 0);
    EXPECT_FALSE(halfPi.negative);
    // Exponent 0x7F - 0x81 is -2, and the low fraction byte 0xFF adds 255 * 2^-39 to 1.25, which
    // is 0x1.40000001fe.
    EXPECT_EQ(FromReal6<Extended>(Real6{{0x7F, 0xFF, 0, 0, 0, 0xA0}}).toDouble(), -0x1.40000001fep-2);
    const Extended::Parts zero = FromReal6<Extended>(Real6{{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}).parts();
    EXPECT_EQ(zero.significand, 0u);
    EXPECT_FALSE(zero.negative);
}

TEST(Real6, AZeroExponentIsPlusZeroWhateverTheSignBit) {
    const Real6 zero{{0, 0, 0, 0, 0, 0x80}};
    EXPECT_TRUE(zero.isZero());
    EXPECT_FALSE(zero.negative());
    EXPECT_TRUE(Real6({{0x81, 0, 0, 0, 0, 0x80}}).negative());
}

struct TruncCase {
    double value;
    std::int32_t expected;
    std::string failure;
};

class TruncToIntCase : public testing::TestWithParam<TruncCase> {};

// Narrowing comes first and can change the integer: 2.9999999999999996 rounds to 3 in 40 bits, so
// the result is 3 and not 2.
TEST_P(TruncToIntCase, TruncatesTheNarrowedValueTowardZero) {
    const TruncCase& c = GetParam();
    expectOutcome([&] { EXPECT_EQ(TruncToInt(ToReal6(Extended(c.value))), c.expected); }, c.failure);
}

// The limits apply after truncation, so -2147483648.9 still fits while -2147483649 does not. Near
// 2^31 a unit is 2^-9, fine enough to keep 2147483647.9 below the limit.
INSTANTIATE_TEST_SUITE_P(Cases, TruncToIntCase,
                         testing::Values(TruncCase{0.0, 0, kNone}, TruncCase{0.99, 0, kNone},
                                         TruncCase{-0.99, 0, kNone}, TruncCase{-2.7, -2, kNone},
                                         TruncCase{6415.18947747801, 6415, kNone},
                                         TruncCase{2.9999999999999996, 3, kNone},
                                         TruncCase{1e-10, 0, kNone},
                                         TruncCase{2147483647.9, 2147483647, kNone},
                                         TruncCase{2147483648.0, 0, kInvalid},
                                         TruncCase{-2147483648.9, -2147483648, kNone},
                                         TruncCase{-2147483649.0, 0, kInvalid},
                                         TruncCase{1.5e12, 0, kInvalid},
                                         TruncCase{1e30, 0, kInvalid}));

struct ArcCosCase {
    const char* name;
    Real6 argument;
    Bytes expected;
    std::string failure;
};

class ArcCosOfReal6 : public testing::TestWithParam<ArcCosCase> {};

TEST_P(ArcCosOfReal6, FollowsTheArctangentForm) {
    const ArcCosCase& c = GetParam();
    expectOutcome([&] { EXPECT_EQ(ArcCos<Extended>(c.argument).bytes, c.expected); }, c.failure);
}

// Shares the expected bytes with the test above, so a changed row must hold for both backends.
TEST_P(ArcCosOfReal6, GivesTheSameOnTheSoftFloat) {
    const ArcCosCase& c = GetParam();
    expectOutcome([&] { EXPECT_EQ(ArcCos<SoftExtended>(c.argument).bytes, c.expected); }, c.failure);
}

// In minus_half, pi/3 narrows up to the significand 0x860A91C16C. Taking it from pi leaves
// 0x860A91C16B and a fraction below one half, hence 0x6B where 2*pi/3 narrowed directly would end
// in 0x6C. The argument 1.0000000001 is about 55 units above one, so it is still out of range
// after narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcCosOfReal6,
    testing::Values(ArcCosCase{"one", ToReal6(Extended(1)), {0, 0, 0, 0, 0, 0}, kNone},
                    ArcCosCase{"zero_gives_the_constant", Real6{}, {0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}, kNone},
                    // A zero exponent byte makes a zero, whatever the sign and fraction bits say.
                    ArcCosCase{"zero_with_sign_and_fraction_bits", Real6{{0, 0x21, 0xA2, 0xDA, 0x0F, 0xC9}},
                               {0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49}, kNone},
                    ArcCosCase{"minus_one_is_pi_narrowed", ToReal6(Extended(-1)),
                               {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}, kNone},
                    ArcCosCase{"half", ToReal6(Extended(0.5)), {0x81, 0x6C, 0xC1, 0x91, 0x0A, 0x06}, kNone},
                    // Pi minus the narrowed positive angle, narrowed again: one unit off pi*2/3 narrowed.
                    ArcCosCase{"minus_half", ToReal6(Extended(-0.5)), {0x82, 0x6B, 0xC1, 0x91, 0x0A, 0x06}, kNone},
                    ArcCosCase{"just_above_one", ToReal6(Extended(1.0000000001)), {}, kInvalid},
                    ArcCosCase{"one_plus_2_pow_minus_39", Real6{{0x81, 1, 0, 0, 0, 0}}, {}, kInvalid},
                    ArcCosCase{"below_minus_one", ToReal6(Extended(-1.5)), {}, kInvalid}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace calc
