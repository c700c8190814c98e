// The rules of every narrowing as exact tables, one case a line (as TestFloat's): the
// ties and sticky bits of each rounding, the thresholds of overflow and underflow and
// the trapped conditions. Each table runs on the soft-float, the MPFR reference and,
// where the host has one, the x87 itself.

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "arith/parts.h"
#include "arith/real6.h"
#include "arith/soft_extended.h"
#include "expect_failure.h"
#include "reference/extended.h"
#include "x87_extended.h"

namespace calc {
namespace {

using reference::Extended;

using Parts = ExtendedParts;

// Builds a backend's value from a row of the tables. The value is significand / 2^63 × 2^exponent,
// so the exponent belongs to the leading bit: 0xC000000000000000 with exponent 1 is 1.5 × 2 = 3.
// Rows give subnormals with the leading bit set too, the smallest as 0x8000000000000000 with
// exponent -16445, and zero as significand 0 with exponent 0.
template <class X>
X make(const Parts& p) {
    return X::fromParts(p.negative, p.significand, p.exponent);
}

// Results are compared in this form so that a mismatch shows sign, significand and exponent, and
// so that minus zero differs from plus zero. Minus 3 becomes "-0xc000000000000000p1"; the exponent
// is still that of the leading bit, so this is not C's notation for hexadecimal floats.
std::string text(const Parts& p) {
    char out[64];
    // The cast gives the argument the type %llx demands, whichever 64-bit type the significand
    // has. Sign, prefix, sixteen digits, the p and an int's exponent need at most 32 characters
    // with the final NUL.
    std::snprintf(out, sizeof out, "%c0x%016llxp%d", p.negative ? '-' : '+', static_cast<unsigned long long>(p.significand),
                  p.exponent);
    return out;
}

// Empty because the cases share no state; the type parameter alone chooses the backend a test
// computes with.
template <class X>
class NarrowingRules : public ::testing::Test {};

#ifdef PARKANLEITUNG_HAVE_X87
using Backends = ::testing::Types<SoftExtended, Extended, testing::X87>;
#else
using Backends = ::testing::Types<SoftExtended, Extended>;
#endif

// Passed to the typed suite so that a test's name tells its backend, as in
// NarrowingRules/SoftFloat, where GoogleTest would otherwise put the type's index.
class BackendName {
public:
    // GoogleTest calls this with the type and its index in the list; the index isn't needed.
    template <class X>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<X, SoftExtended>) {
            return "SoftFloat";
        } else if constexpr (std::is_same_v<X, Extended>) {
            return "Mpfr";
        } else {
            // Takes every type not named above, so a further backend needs a branch of its own or
            // it would be listed as X87 as well.
            return "X87";
        }
    }
};

// Has to stand after the fixture and before the first TYPED_TEST, which takes its list of types
// from here.
TYPED_TEST_SUITE(NarrowingRules, Backends, BackendName);

// Selects the operator in apply; a new entry needs a case there.
enum class Op { Add, Subtract, Multiply, Divide, SquareRoot };

// One operation and its exact outcome. In add_tie_to_even_up the last kept bit of a is worth 2^-63
// and b is 2^-64, just half of it; the kept bits end in an odd 1, so the tie goes up to ...02. The
// next row starts from the even ...02 and stays there.
struct OperationCase {
    const char* name;
    Op op;
    // Square roots leave b as {}, yet the test builds it like any other operand, so it must remain
    // something fromParts accepts.
    Parts a, b, expected;  // expected unused when it fails
    // kNone for a row with a result, otherwise the condition the operation must raise.
    std::string failure;
};

// Results rounded once to 64 bits, or to the fewer bits of a subnormal.
const OperationCase kOperations[] = {
    {"add_tie_to_even_up", Op::Add, {false, 0x8000000000000001, 0}, {false, 0x8000000000000000, -64}, {false, 0x8000000000000002, 0}, kNone},
    {"add_tie_to_even_down", Op::Add, {false, 0x8000000000000002, 0}, {false, 0x8000000000000000, -64}, {false, 0x8000000000000002, 0}, kNone},
    {"add_sticky_beyond_tie", Op::Add, {false, 0x8000000000000002, 0}, {false, 0x8000000000000001, -64}, {false, 0x8000000000000003, 0}, kNone},
    {"add_just_below_tie", Op::Add, {false, 0x8000000000000002, 0}, {false, 0xFFFFFFFFFFFFFFFF, -65}, {false, 0x8000000000000002, 0}, kNone},
    {"add_negative_tie_to_even", Op::Add, {true, 0x8000000000000001, 0}, {true, 0x8000000000000000, -64}, {true, 0x8000000000000002, 0}, kNone},
    {"add_carries_out_of_64_bits", Op::Add, {false, 0xFFFFFFFFFFFFFFFF, 0}, {false, 0x8000000000000000, -64}, {false, 0x8000000000000000, 1}, kNone},
    {"subtract_sticky_borrow", Op::Subtract, {false, 0x8000000000000000, 0}, {false, 0x8000000000000000, -70}, {false, 0x8000000000000000, 0}, kNone},
    {"subtract_sticky_below_tie", Op::Subtract, {false, 0x8000000000000000, 0}, {false, 0x8000000000000001, -65}, {false, 0xFFFFFFFFFFFFFFFF, -1}, kNone},
    {"subtract_tie_to_even", Op::Subtract, {false, 0x8000000000000000, 1}, {false, 0x8000000000000000, -64}, {false, 0x8000000000000000, 1}, kNone},
    {"subtract_exact_cancellation_is_plus_zero", Op::Subtract, {true, 0x8000000000000005, 3}, {true, 0x8000000000000005, 3}, {false, 0x0000000000000000, 0}, kNone},
    {"multiply_tie_to_even_down", Op::Multiply, {false, 0x8000000080000000, 32}, {false, 0x8000000080000000, 32}, {false, 0x8000000100000000, 64}, kNone},
    {"multiply_tie_to_even_up", Op::Multiply, {false, 0x8000000080000000, 32}, {false, 0x8000000180000000, 32}, {false, 0x8000000200000002, 64}, kNone},
    {"multiply_sticky_beyond_tie", Op::Multiply, {false, 0x8000000080000001, 0}, {false, 0x8000000080000000, 0}, {false, 0x8000000100000002, 0}, kNone},
    {"divide_exact_half", Op::Divide, {false, 0xC000000000000000, 1}, {false, 0x8000000000000000, 1}, {false, 0xC000000000000000, 0}, kNone},
    {"divide_beyond_half_one_fifth", Op::Divide, {false, 0x8000000000000000, 0}, {false, 0xA000000000000000, 2}, {false, 0xCCCCCCCCCCCCCCCD, -3}, kNone},
    {"divide_below_half_one_seventh", Op::Divide, {false, 0x8000000000000000, 0}, {false, 0xE000000000000000, 2}, {false, 0x9249249249249249, -3}, kNone},
    {"divide_subnormal_tie_to_even_up", Op::Divide, {false, 0xC000000000000000, -16444}, {false, 0x8000000000000000, 1}, {false, 0x8000000000000000, -16444}, kNone},
    {"divide_subnormal_tie_to_even_down", Op::Divide, {false, 0x8000000000000000, -16445}, {false, 0x8000000000000000, 1}, {false, 0x0000000000000000, 0}, kNone},
    {"divide_subnormal_sticky_beyond_tie", Op::Divide, {false, 0x8000000000000001, -16382}, {false, 0x8000000000000000, 64}, {false, 0x8000000000000000, -16445}, kNone},
    {"divide_subnormal_remainder_beyond_half_way", Op::Divide, {false, 0xA000000000000002, -16382}, {false, 0x8000000000000001, 62}, {false, 0xC000000000000000, -16444}, kNone},
    {"divide_subnormal_small_remainder_beyond_tie", Op::Divide, {false, 0xA000000000000004, -16382}, {false, 0x8000000000000003, 62}, {false, 0xC000000000000000, -16444}, kNone},
    {"divide_nonzero_by_zero", Op::Divide, {true, 0xC000000000000000, 1}, {false, 0x0000000000000000, 0}, {false, 0x0000000000000000, 0}, kZeroDivide},
    {"divide_zero_by_zero", Op::Divide, {false, 0x0000000000000000, 0}, {true, 0x0000000000000000, 0}, {false, 0x0000000000000000, 0}, kInvalid},
    {"divide_overflows", Op::Divide, {false, 0xFFFFFFFFFFFFFFFF, 16383}, {false, 0x8000000000000000, -1}, {false, 0x0000000000000000, 0}, kOverflow},
    {"sqrt_exact", Op::SquareRoot, {false, 0x9000000000000000, 1}, {}, {false, 0xC000000000000000, 0}, kNone},
    {"sqrt_two", Op::SquareRoot, {false, 0x8000000000000000, 1}, {}, {false, 0xB504F333F9DE6484, 0}, kNone},
    {"sqrt_three", Op::SquareRoot, {false, 0xC000000000000000, 1}, {}, {false, 0xDDB3D742C265539E, 0}, kNone},
    {"sqrt_remainder_equal_to_root_is_below_half", Op::SquareRoot, {false, 0xFFFFFFFFFFFFFFFF, 1}, {}, {false, 0xFFFFFFFFFFFFFFFF, 0}, kNone},
    {"sqrt_smallest_subnormal", Op::SquareRoot, {false, 0x8000000000000000, -16445}, {}, {false, 0xB504F333F9DE6484, -8223}, kNone},
    {"sqrt_minus_zero", Op::SquareRoot, {true, 0x0000000000000000, 0}, {}, {true, 0x0000000000000000, 0}, kNone},
    {"sqrt_negative", Op::SquareRoot, {true, 0xAB70FE17C79AC800, -997}, {}, {false, 0x0000000000000000, 0}, kInvalid},
    {"sqrt_negative_subnormal", Op::SquareRoot, {true, 0x8000000000000000, -16445}, {}, {false, 0x0000000000000000, 0}, kInvalid},
    {"largest_finite", Op::Multiply, {false, 0xFFFFFFFFFFFFFFFF, 16383}, {false, 0x8000000000000000, 0}, {false, 0xFFFFFFFFFFFFFFFF, 16383}, kNone},
    {"top_tie_to_even_stays_finite", Op::Add, {false, 0xFFFFFFFFFFFFFFFE, 16383}, {false, 0x8000000000000000, 16319}, {false, 0xFFFFFFFFFFFFFFFE, 16383}, kNone},
    {"top_below_half_stays_finite", Op::Add, {false, 0xFFFFFFFFFFFFFFFF, 16383}, {false, 0xFFFFFFFFFFFFFFFF, 16318}, {false, 0xFFFFFFFFFFFFFFFF, 16383}, kNone},
    {"top_tie_overflows", Op::Add, {false, 0xFFFFFFFFFFFFFFFF, 16383}, {false, 0x8000000000000000, 16319}, {false, 0x0000000000000000, 0}, kOverflow},
    {"product_overflows", Op::Multiply, {false, 0x8000000000000000, 16383}, {false, 0x8000000000000000, 1}, {false, 0x0000000000000000, 0}, kOverflow},
    {"negative_product_overflows", Op::Multiply, {true, 0x8000000000000000, 16383}, {false, 0x8000000000000000, 1}, {false, 0x0000000000000000, 0}, kOverflow},
    {"underflow_exact_subnormal", Op::Divide, {false, 0x8000000000000000, -16382}, {false, 0x8000000000000000, 2}, {false, 0x8000000000000000, -16384}, kNone},
    {"underflow_rounds_up_to_smallest_normal", Op::Multiply, {false, 0xFFFFFFFFFFFFFFFF, -16382}, {false, 0x8000000000000000, -1}, {false, 0x8000000000000000, -16382}, kNone},
    {"underflow_loses_low_bits", Op::Divide, {false, 0xFFFFFFFFFFFFFFFF, -16382}, {false, 0x8000000000000000, 2}, {false, 0x8000000000000000, -16383}, kNone},
    {"underflow_to_minus_zero", Op::Multiply, {true, 0x8000000000000000, -16445}, {false, 0x8000000000000000, -2}, {true, 0x0000000000000000, 0}, kNone},
};

// Runs a row's operation with the backend's own operators, so the same table exercises each
// implementation's rounding and not a shared helper.
template <class X>
X apply(Op op, const X& a, const X& b) {
    // Without a default, so that a compiler's warnings can point out an Op that has no case.
    switch (op) {
        case Op::Add: return a + b;
        case Op::Subtract: return a - b;
        case Op::Multiply: return a * b;
        case Op::Divide: return a / b;
        // Unqualified, so that argument-dependent lookup finds the square root belonging to the
        // backend; b is ignored.
        case Op::SquareRoot: return sqrt(a);
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that
    // path.
    return a;
}

// The rows tell one rounding from two. In divide_subnormal_small_remainder_beyond_tie the quotient
// is 2.5 units of 2^-16445 and a little more. Rounded to 64 bits first, the little more is lost
// and the tie would go to the even 2; rounded once it gives 3 units, which the table writes as
// 0xC000000000000000 with exponent -16444.
TYPED_TEST(NarrowingRules, ExtendedResults) {
    for (const OperationCase& c : kOperations) {
        // The rows share one comparison, so only this trace tells which of them failed.
        SCOPED_TRACE(c.name);
        // Building the operands, computing and comparing all happen inside the callable, so a
        // condition raised by any of them falls within what expectOutcome runs.
        expectOutcome(
            [&] {
                // The backend's parts() must come in the table's form, subnormals with the leading
                // bit set and zero with exponent 0, since an equal value in another form gives
                // another text.
                EXPECT_EQ(text(apply(c.op, make<TypeParam>(c.a), make<TypeParam>(c.b)).parts()), text(c.expected));
            },
            c.failure);
    }
}

// A double keeps the upper 53 of the 64 bits, so the lower 11 decide and 0x400 is the tie:
// 0x8000000000000400 falls to the even 1.0, while ...C00 has an odd last kept bit and rises to
// 0x3FF0000000000002.
struct StoreCase {
    const char* name;
    Parts value;
    // Unused in rows that overflow, which put 0 here.
    std::uint64_t expected;  // the double's bits
    std::string failure;
};

// An extended value stored into a double: 53 bits, fewer below 2^-1022, one rounding.
const StoreCase kStores[] = {
    {"tie_to_even_down", {false, 0x8000000000000400, 0}, 0x3FF0000000000000, kNone},
    {"tie_to_even_up", {false, 0x8000000000000C00, 0}, 0x3FF0000000000002, kNone},
    {"sticky_beyond_tie", {false, 0x8000000000000401, 0}, 0x3FF0000000000001, kNone},
    {"just_below_tie", {false, 0x80000000000003FF, 0}, 0x3FF0000000000000, kNone},
    {"negative_tie_to_even_up", {true, 0x8000000000000C00, 0}, 0xBFF0000000000002, kNone},
    {"carry_raises_the_exponent", {false, 0xFFFFFFFFFFFFFC00, 0}, 0x4000000000000000, kNone},
    {"largest_double", {false, 0xFFFFFFFFFFFFF800, 1023}, 0x7FEFFFFFFFFFFFFF, kNone},
    {"just_below_largest_plus_half_ulp", {false, 0xFFFFFFFFFFFFFBFF, 1023}, 0x7FEFFFFFFFFFFFFF, kNone},
    {"largest_plus_half_ulp_overflows", {false, 0xFFFFFFFFFFFFFC00, 1023}, 0, kOverflow},
    {"negative_largest_plus_half_ulp_overflows", {true, 0xFFFFFFFFFFFFFC00, 1023}, 0, kOverflow},
    {"beyond_the_double_exponents_overflows", {false, 0x8000000000000000, 1024}, 0, kOverflow},
    {"far_beyond_where_the_exponent_field_would_wrap", {false, 0x8000000000000000, 5117}, 0, kOverflow},
    {"smallest_normal", {false, 0x8000000000000000, -1022}, 0x0010000000000000, kNone},
    {"tie_to_the_smallest_normal", {false, 0x8000000000000400, -1022}, 0x0010000000000000, kNone},
    {"largest_subnormal", {false, 0xFFFFFFFFFFFFF000, -1023}, 0x000FFFFFFFFFFFFF, kNone},
    {"tie_rounds_the_largest_subnormal_to_the_smallest_normal", {false, 0xFFFFFFFFFFFFF800, -1023}, 0x0010000000000000, kNone},
    {"just_below_that_tie_stays_subnormal", {false, 0xFFFFFFFFFFFFF7FF, -1023}, 0x000FFFFFFFFFFFFF, kNone},
    {"subnormal_tie_to_even_down", {false, 0xA000000000000000, -1073}, 0x0000000000000002, kNone},
    {"subnormal_tie_to_even_up", {false, 0xC000000000000000, -1074}, 0x0000000000000002, kNone},
    {"subnormal_sticky_beyond_tie", {false, 0xA000000000000001, -1073}, 0x0000000000000003, kNone},
    {"subnormal_mid_tie_to_even_down", {false, 0x8000004000000000, -1050}, 0x0000000001000000, kNone},
    {"subnormal_mid_tie_to_even_up", {false, 0x800000C000000000, -1050}, 0x0000000001000002, kNone},
    {"subnormal_mid_sticky", {false, 0x8000004000000001, -1050}, 0x0000000001000001, kNone},
    {"smallest_subnormal", {false, 0x8000000000000000, -1074}, 0x0000000000000001, kNone},
    {"half_smallest_subnormal_ties_to_zero", {false, 0x8000000000000000, -1075}, 0x0000000000000000, kNone},
    {"just_above_half_smallest_subnormal", {false, 0x8000000000000001, -1075}, 0x0000000000000001, kNone},
    {"negative_half_smallest_subnormal_to_minus_zero", {true, 0x8000000000000000, -1075}, 0x8000000000000000, kNone},
    {"far_below_is_zero", {false, 0xFFFFFFFFFFFFFFFF, -1076}, 0x0000000000000000, kNone},
    {"extended_subnormal_is_zero", {false, 0x8000000000000000, -16445}, 0x0000000000000000, kNone},
};

// Exponent 5117 guards the range check: with the bias of 1023 the field would be 6140, which cut
// to 11 bits is 2044, an ordinary finite double instead of an overflow.
TYPED_TEST(NarrowingRules, DoubleStores) {
    for (const StoreCase& c : kStores) {
        SCOPED_TRACE(c.name);
        // Compared as bits because == on doubles takes minus zero for plus zero, and
        // negative_half_smallest_subnormal_to_minus_zero has to keep its sign.
        expectOutcome(
            [&] { EXPECT_EQ(std::bit_cast<std::uint64_t>(make<TypeParam>(c.value).toDouble()), c.expected); },
            c.failure);
    }
}

using Bytes = std::array<std::uint8_t, 6>;

// Forty kept bits leave 24 to drop, so 0x800000 is the tie. The row tie_away_from_zero tells this
// rule from ties to even: its kept bits are even, yet the last one rises to 1.
struct Real6Case {
    const char* name;
    Parts value;
    // The first byte is the exponent plus 129, so 1.0 starts with 0x81 and the top exponent 126
    // with 0xFF. The other five hold the significand, lowest byte first, with the sign in place of
    // its leading bit, which is always 1. A zero first byte means zero.
    Bytes expected;
    std::string failure;
};

// Forty bits, ties away from zero; flushed to zero below 2^-128 after rounding.
const Real6Case kReal6s[] = {
    {"tie_away_from_zero", {false, 0x8000000000800000, 0}, {0x81, 0x01, 0, 0, 0, 0}, kNone},
    {"negative_tie_away_from_zero", {true, 0x8000000000800000, 0}, {0x81, 0x01, 0, 0, 0, 0x80}, kNone},
    {"tie_with_odd_kept_bits", {false, 0x8000000001800000, 0}, {0x81, 0x02, 0, 0, 0, 0}, kNone},
    {"sticky_beyond_tie", {false, 0x8000000000800001, 0}, {0x81, 0x01, 0, 0, 0, 0}, kNone},
    {"just_below_tie", {false, 0x80000000007FFFFF, 0}, {0x81, 0, 0, 0, 0, 0}, kNone},
    {"carry_raises_the_exponent", {false, 0xFFFFFFFFFF800000, 0}, {0x82, 0, 0, 0, 0, 0}, kNone},
    {"smallest", {false, 0x8000000000000000, -128}, {0x01, 0, 0, 0, 0, 0}, kNone},
    {"rounds_up_to_the_smallest", {false, 0xFFFFFFFFFF800000, -129}, {0x01, 0, 0, 0, 0, 0}, kNone},
    {"flushed_just_below", {false, 0xFFFFFFFFFF7FFFFF, -129}, {0, 0, 0, 0, 0, 0}, kNone},
    {"negative_flushed_to_plus_zero", {true, 0xFFFFFFFFFF7FFFFF, -129}, {0, 0, 0, 0, 0, 0}, kNone},
    {"minus_zero_to_plus_zero", {true, 0, 0}, {0, 0, 0, 0, 0, 0}, kNone},
    {"largest", {false, 0xFFFFFFFFFF7FFFFF, 126}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, kNone},
    {"carry_to_2_pow_127_overflows", {false, 0xFFFFFFFFFF800000, 126}, {}, kOverflow},
    {"two_pow_127_overflows", {false, 0x8000000000000000, 127}, {}, kOverflow},
    {"minus_two_pow_127_overflows", {true, 0x8000000000000000, 127}, {}, kOverflow},
};

// Range is judged after rounding: 0xFFFFFFFFFF800000 at exponent -129 carries to 2^-128 and is
// kept, and the same bits at 126 carry to 2^127 and overflow. Whatever is flushed loses its sign,
// so six zero bytes are expected for negative values too.
TYPED_TEST(NarrowingRules, Real6Narrowing) {
    for (const Real6Case& c : kReal6s) {
        SCOPED_TRACE(c.name);
        expectOutcome([&] { EXPECT_EQ(ToReal6(make<TypeParam>(c.value)).bytes, c.expected); }, c.failure);
    }
}

// Between 2^30 and 2^31 the forty bits step by 2^-9, about 0.00195. So 2147483647.9995, only
// 0.0005 below 2^31, is narrowed up to it and is out of range, while 2147483647.9 stays below and
// truncates to 2147483647.
struct TruncCase {
    const char* name;
    // A double suffices, since its 53 bits fit the extended format exactly and the only rounding
    // before the truncation is the narrowing to forty bits.
    double value;
    std::int32_t expected;
    std::string failure;
};

// Truncation of the narrowed value, the 32-bit range at both ends.
const TruncCase kTruncations[] = {
    {"largest", 2147483647.9, 2147483647, kNone},
    {"narrowed_up_to_2_pow_31", 2147483647.9995, 0, kInvalid},
    {"two_pow_31", 2147483648.0, 0, kInvalid},
    {"smallest", -2147483648.9, -2147483648, kNone},
    {"narrowed_down_below_the_smallest", -2147483648.999, 0, kInvalid},
    {"below_the_smallest", -2147483649.0, 0, kInvalid},
    {"narrowing_reaches_three", 2.9999999999999996, 3, kNone},
    {"toward_zero", -2.7, -2, kNone},
};

// Below -2^31 the step is 2^-8, so -2147483648.999 becomes -2147483649 and fails, while
// -2147483648.9 keeps a fraction that truncation drops, which makes it the smallest integer.
TYPED_TEST(NarrowingRules, TruncationToInteger) {
    for (const TruncCase& c : kTruncations) {
        SCOPED_TRACE(c.name);
        // The order matters: truncated before narrowing, 2.9999999999999996 would give 2, where
        // the table expects 3.
        expectOutcome([&] { EXPECT_EQ(TruncToInt(ToReal6(TypeParam(c.value))), c.expected); }, c.failure);
    }
}

}  // namespace
}  // namespace calc
