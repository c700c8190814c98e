/*
 * Runs one set of number texts through two readers, the product's and a reference's, and checks
 * that both give the same extended value or the same error. A second table goes a level higher:
 * five texts become the five doubles of a ParkingInputs, under different floating-point states of
 * the host. In both tables a row holds either the value to expect or the name of a failure, and
 * values are compared only where the failure is kNone. Two further tests cover what the tables
 * cannot: arithmetic after a rejected text, and random long digit strings checked against plain
 * step-by-step arithmetic.
 */
#include "calc/read_inputs.h"
#include "text/text_to_number.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "expected_texts.h"
#include "generated_inputs.h"
#include "host_fp_state.h"
#include "reference/extended.h"
#include "reference/number_reading.h"

namespace calc {
namespace {

using reference::Extended;

// Expected both for malformed text and for a number outside the extended range, as in the row for
// 1e4933. A number that fits the extended format but not a double is a different failure,
// kOverflow, which arises only in the ReadInputs cases.
const std::string kConvert = "EConvertError";
// Two bytes, so that a reader comparing only the first would be caught: the rows below also give
// \xD9 alone and \xD9 followed by \xAC, and both must be rejected.
const std::string kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes

// A double fits the 64-bit significand without rounding, so a hexadecimal literal states the
// expected parts exactly. The top bit of the significand stands for 2^exponent: -45 is 1.40625 *
// 2^5, giving {true, 0xB400000000000000, 5}. Subnormal values are written in the same normalised
// form in the tables, and zero is {sign, 0, 0}.
Extended::Parts exactly(double value) { return Extended(value).parts(); }

struct NumberCase {
    const char* name;
    // A std::string rather than a C string, because one row carries a NUL byte in the middle and
    // must reach the reader in its full length of four bytes.
    std::string text;
    std::string separator;
    Extended::Parts value;  // when the text is a number
    // Either kNone or kConvert in this table; with kConvert the value above is left as {} and is
    // not looked at.
    std::string failure;
};

// Each case holds both readers: the product's on the soft-float and the reference's
// own, which the differential tests then take as the judge of the product's.
struct NumberReader {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Both return the same Parts type although the readers compute on different number types, so
    // one comparison serves the two.
    Extended::Parts (*read)(std::string_view text, std::string_view separator);
};
const NumberReader kNumberReaders[] = {
    {"product", [](std::string_view text, std::string_view separator) { return TextToNumber(text, separator).parts(); }},
    {"reference",
     [](std::string_view text, std::string_view separator) { return reference::TextToNumber(text, separator).parts(); }},
};

class TextToNumberCase : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumberCase, GivesTheExtendedValueOrRejectsTheText) {
    const NumberCase& c = GetParam();
    for (const NumberReader& reader : kNumberReaders) {
        SCOPED_TRACE(reader.name);
        // Fresh for each reader, so that the product's result cannot stand in for the reference's.
        Extended::Parts got{};
        // For a rejected text the message must quote the input as it was given: " x " keeps its
        // spaces although the reader skips spaces around a number, and the row with the NUL byte
        // is quoted to its end.
        expectOutcome([&] { got = reader.read(c.text, c.separator); }, c.failure,
                      c.failure == kConvert ? expected::notANumber(c.text) : "");
        if (c.failure == kNone) {
            // The sign is compared by itself because it is all that tells "-0" from "0": both have
            // significand 0 and exponent 0.
            EXPECT_EQ(got.negative, c.value.negative);
            EXPECT_EQ(got.significand, c.value.significand) << std::hex << got.significand;
            EXPECT_EQ(got.exponent, c.value.exponent);
        }
    }
}

// Values that are not doubles are the extended results of the digit accumulation
// and the three rounded table factors, worked out independently with exact rationals.
INSTANTIATE_TEST_SUITE_P(
    GermanSeparator, TextToNumberCase,
    ::testing::Values(
        NumberCase{"plain", "4500", ",", exactly(0x1.194p+12), kNone},
        NumberCase{"spaces_around", "  4500 ", ",", exactly(0x1.194p+12), kNone},
        NumberCase{"spaces_kept_in_message", " x ", ",", {}, kConvert},
        NumberCase{"decimal_comma", "4500,5", ",", exactly(0x1.1948p+12), kNone},
        NumberCase{"point_is_not_the_separator", "4500.5", ",", {}, kConvert},
        NumberCase{"thousands_grouping", "4.500", ",", {}, kConvert},
        NumberCase{"negative_zero", "-0", ",", {true, 0, 0}, kNone},
        NumberCase{"plus_sign", "+4500", ",", exactly(0x1.194p+12), kNone},
        NumberCase{"exponent", "1,8e3", ",", exactly(0x1.c2p+10), kNone},
        NumberCase{"exponent_upper_case_signed", "1,8E+3", ",", exactly(0x1.c2p+10), kNone},
        NumberCase{"fraction_only", ",5", ",", exactly(0x1p-1), kNone},
        NumberCase{"trailing_separator", "5,", ",", exactly(0x1p+2 + 1), kNone},
        NumberCase{"separator_alone_is_zero", ",", ",", {false, 0, 0}, kNone},
        NumberCase{"minus_separator_is_negative_zero", "-,", ",", {true, 0, 0}, kNone},
        NumberCase{"empty", "", ",", {}, kConvert},
        NumberCase{"only_spaces", "   ", ",", {}, kConvert},
        NumberCase{"sign_alone", "+", ",", {}, kConvert},
        NumberCase{"minus_alone", "-", ",", {}, kConvert},
        NumberCase{"exponent_without_mantissa", "e5", ",", {}, kConvert},
        NumberCase{"space_inside", "4 500", ",", {}, kConvert},
        NumberCase{"unit_after", "4500mm", ",", {}, kConvert},
        NumberCase{"tab_before", "\t4500", ",", {}, kConvert},
        NumberCase{"space_after_sign", "- 4500", ",", {}, kConvert},
        NumberCase{"two_signs", "+-1", ",", {}, kConvert},
        NumberCase{"nul_byte_quoted_whole", std::string("12\0" "3", 4), ",", {}, kConvert},
        NumberCase{"empty_exponent_means_zero", "1e", ",", exactly(1), kNone},
        NumberCase{"signed_empty_exponent", "1e+", ",", exactly(1), kNone},
        NumberCase{"exponent_leading_zeros", "1e-0000000000003", ",", {false, 0x83126E978D4FDF3B, -10}, kNone},
        NumberCase{"beyond_double_is_read", "1e400", ",", {false, 0xDA763FC8CB9FF9E5, 1328}, kNone},
        NumberCase{"largest_power_in_range", "1e4932", ",", {false, 0xD72CB2A95C7EF6CD, 16383}, kNone},
        NumberCase{"overflows_extended", "1e4933", ",", {}, kConvert},
        NumberCase{"overflows_while_scaled", "1e4999", ",", {}, kConvert},
        NumberCase{"zero_scaled_by_4999", "0e4999", ",", {false, 0, 0}, kNone},
        NumberCase{"exponent_digit_left_over", "1e5000", ",", {}, kConvert},
        NumberCase{"negative_exponent_digit_left_over", "1e-5000", ",", {}, kConvert},
        NumberCase{"subnormal_extended", "1e-4950", ",", {false, 0xC000000000000000, -16444}, kNone},
        NumberCase{"rounds_up_to_least_subnormal", "2,5e-4951", ",", {false, 0x8000000000000000, -16445}, kNone},
        NumberCase{"underflows_to_zero", "1e-4960", ",", {false, 0, 0}, kNone},
        NumberCase{"scale_5120_down_is_zero", "-," + std::string(120, '0') + "1e-4999", ",", {true, 0, 0}, kNone},
        // Each table at its end, and the factors applied in turn.
        NumberCase{"last_unit_power", "1e31", ",", {false, 0xFC6F7C4045812296, 102}, kNone},
        NumberCase{"first_inexact_unit_power", "1e28", ",", {false, 0x813F3978F8940984, 93}, kNone},
        NumberCase{"last_power_of_32", "1e480", ",", {false, 0xB83ED8DC0795A262, 1594}, kNone},
        NumberCase{"last_power_of_512", "1e4608", ",", {false, 0xAE3511626ED559F0, 15307}, kNone},
        NumberCase{"divided_by_rounded_factor", "1e-4608", ",", {false, 0xBC1905F3E898CCA3, -15308}, kNone},
        // Correctly rounded, and the digit accumulation is exact up to 19 digits.
        NumberCase{"tenth", "0,1", ",", {false, 0xCCCCCCCCCCCCCCCD, -4}, kNone},
        NumberCase{"negative_tenth", "-0,1", ",", {true, 0xCCCCCCCCCCCCCCCD, -4}, kNone},
        NumberCase{"eighteen_digits", "123456789012345678", ",", {false, 0xDB4DA5D31879A700, 56}, kNone},
        NumberCase{"nineteen_digits_exact", "9999999999999999999", ",", {false, 0x8AC7230489E7FFFF, 63}, kNone},
        NumberCase{"twenty_digits_exact", "18446744073709551615", ",", {false, 0xFFFFFFFFFFFFFFFF, 63}, kNone},
        NumberCase{"last_step_ties_to_even", "18446744073709551617", ",", {false, 0x8000000000000000, 64}, kNone},
        NumberCase{"last_step_rounds_up", "36893488147419103235", ",", {false, 0x8000000000000001, 65}, kNone},
        NumberCase{"fraction_moved_by_exponent", "-4,5e1", ",", exactly(-45), kNone},
        NumberCase{"nineteen_digits_around_separator", "999999999,9999999999e10", ",",
                   {false, 0x8AC7230489E7FFFF, 63}, kNone},
        NumberCase{"twenty_digits_around_separator", "1844674407370955161,7e1", ",", {false, 0x8000000000000000, 64},
                   kNone},
        NumberCase{"digits_beyond_extended_range", std::string(4933, '9'), ",", {}, kConvert},
        NumberCase{"leading_zeros_do_not_count", std::string(40, '0') + "4500", ",", exactly(0x1.194p+12), kNone},
        NumberCase{"least_normal_double", "2,2250738585072014e-308", ",", {false, 0x8000000000000046, -1022}, kNone},
        NumberCase{"least_subnormal_double", "4,9e-324", ",", {false, 0xFDE4B4FB194FCED9, -1075}, kNone},
        // Two roundings (table entry, then division) land one step off the nearest value.
        NumberCase{"largest_double_two_roundings", "1,7976931348623158e308", ",",
                   {false, 0xFFFFFFFFFFFFFBAE, 1023}, kNone}),
    [](const auto& p) { return std::string(p.param.name); });

// Decimal point and comma change places against the suite above: "4500.5" is now a number and
// "4500,5" is rejected. A separator without digits still reads as zero, also when it is two bytes
// long.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, TextToNumberCase,
    ::testing::Values(NumberCase{"point", "4500.5", ".", exactly(0x1.1948p+12), kNone},
                    NumberCase{"comma_with_point", "4500,5", ".", {}, kConvert},
                    NumberCase{"two_byte", "4500" + kArabicSeparator + "5", kArabicSeparator, exactly(0x1.1948p+12),
                               kNone},
                    NumberCase{"two_byte_alone", kArabicSeparator, kArabicSeparator, {false, 0, 0}, kNone},
                    NumberCase{"first_byte_only", "4500\xD9", kArabicSeparator, {}, kConvert},
                    NumberCase{"other_second_byte", "4500\xD9\xAC" "5", kArabicSeparator, {}, kConvert},
                    NumberCase{"ascii_with_two_byte", "4500.5", kArabicSeparator, {}, kConvert},
                    NumberCase{"empty_separator_matches_nothing", "", "", {}, kConvert},
                    NumberCase{"empty_separator_digits_only", "4500", "", exactly(0x1.194p+12), kNone}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TextToNumber, RejectedTextLeavesArithmeticTrapping) {
    for (const NumberReader& reader : kNumberReaders) {
        SCOPED_TRACE(reader.name);
        // The text is well formed but overflows during scaling, so the exception leaves from the
        // midst of the arithmetic. That is the exit on which a changed trap setting could be left
        // behind.
        EXPECT_THROW(reader.read("1e4999", ","), EConvertError);
        // 2^16383, the largest power of two in the extended range. Doubling it gives 2^16384, just
        // past the largest finite value, so the next step must raise an overflow if trapping is
        // still in force.
        const Extended largestPowerOfTwo = Extended::fromParts(false, 0x8000000000000000, 16383);
        expectOutcome([&] { (void)(largestPowerOfTwo * 2); }, kOverflow);
    }
}

// Beyond 19 digits each digit is a rounded multiplication by ten and a rounded
// addition, whatever shortcut the reader takes where the rounding allows one: the
// plain steps on the reference are the judge, over the lengths where M passes 2^64
// to 2^70 and beyond.
TEST(TextToNumber, LongDigitStringsAreTheRoundedStepsOneByOne) {
    // The fixed seed gives the same 20000 texts on every run, so a reported mismatch can be
    // reproduced.
    testing::Random random(20261218);
    int mismatches = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        Extended steps;
        // Starts at 19 because the largest such number, 10^19 - 1, is still below 2^64 and exact;
        // from 20 digits on, the accumulation can round.
        const std::int64_t length = random.between(19, 40);
        for (std::int64_t i = 0; i < length; ++i) {
            // The first digit is not zero, so the length is also the number of significant digits.
            const auto digit = static_cast<int>(random.between(i == 0 ? 1 : 0, 9));
            text += static_cast<char>('0' + digit);
            // The product and the sum must be rounded separately and in this order. For
            // 18446744073709551617 the product 18446744073709551610 is exact, and adding 7 gives
            // 2^64 + 1, a tie between 2^64 and 2^64 + 2 that goes to the even 2^64.
            steps = steps * Extended(10.0) + Extended(static_cast<double>(digit));
        }
        const Extended::Parts got = TextToNumber(text, ",").parts(), expected = steps.parts();
        // The counter rises only on a mismatch, since && stops before it otherwise. Five texts at
        // most are printed, while the count goes on to the end. The sign is left out because the
        // texts have none.
        if ((got.significand != expected.significand || got.exponent != expected.exponent) && ++mismatches <= 5) {
            ADD_FAILURE() << text << ": " << std::hex << got.significand << " instead of " << expected.significand;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Comparing bit patterns tells -0.0 from 0.0, which == treats as equal; the row that reads "-0"
// depends on it.
std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct InputsCase {
    const char* name;
    // In the order of the arguments of ReadInputs, which is not the order in which the texts are
    // read: la comes before B.
    std::string L, B, la, R, d;
    ParkingInputs inputs;
    std::string failure;
    std::string message;
};

// Each case under every floating-point state a host could leave behind, on the
// product and on the reference, whose stores are its own as well.
class ReadInputsCase : public testing::HostStateTest<std::tuple<testing::HostState, InputsCase>> {};

TEST_P(ReadInputsCase, StoresDoublesOrStopsAtTheFirstBadText) {
    const InputsCase& c = std::get<1>(GetParam());
    // Both functions must have the same signature, as the braced list needs pairs of one type.
    for (const auto& reader : {std::pair{"product", &ReadInputs}, std::pair{"reference", &reference::ReadInputs}}) {
        SCOPED_TRACE(reader.first);
        ParkingInputs got{};
        {
            // The inner braces end this object's life straight after the call, so the comparisons
            // below are outside its scope.
            const testing::ChangedHostState changed(state());
            // When several texts are bad, the message shows which was reached first. With B = "y"
            // and la = "x" it must name "x".
            expectOutcome([&] { got = reader.second(c.L, c.B, c.la, c.R, c.d, ","); }, c.failure, c.message);
        }
        if (c.failure == kNone) {
            EXPECT_EQ(bits(got.L), bits(c.inputs.L)) << got.L;
            EXPECT_EQ(bits(got.B), bits(c.inputs.B)) << got.B;
            EXPECT_EQ(bits(got.la), bits(c.inputs.la)) << got.la;
            EXPECT_EQ(bits(got.R), bits(c.inputs.R)) << got.R;
            EXPECT_EQ(bits(got.d), bits(c.inputs.d)) << got.d;
        }
    }
}

// Each case runs under each host state. The rows fix the rounding to double:
// 1,7976931348623158e308 has the extended significand 0xFFFFFFFFFFFFFBAE, whose low 11 bits,
// 0x3AE, lie below the halfway value 0x400, so it rounds down to the largest double; a last digit
// of 9 overflows instead. The last row shows that a text is converted to double before the next is
// read: la = "1e400" overflows before the bad B is noticed.
INSTANTIATE_TEST_SUITE_P(
    GermanSeparator, ReadInputsCase,
    ::testing::Combine(::testing::ValuesIn(testing::kHostStates), ::testing::Values(
        InputsCase{"typical_car", "4500", "1800", "2700", "5500", "500", {4500, 1800, 2700, 5500, 500}, kNone, ""},
        InputsCase{"rounded_to_double", "0,1", "-0", "2,2250738585072014e-308", "4,9e-324", "1,7976931348623158e308",
                   {0x1.999999999999ap-4, -0.0, 0x1p-1022, 0x1p-1074, 0x1.fffffffffffffp+1023}, kNone, ""},
        InputsCase{"all_empty_names_L", "", "", "", "", "", {}, kConvert, expected::notANumber("")},
        InputsCase{"la_before_B", "4500", "y", "x", "5500", "500", {}, kConvert, expected::notANumber("x")},
        InputsCase{"B_before_R", "4500", "y", "2700", "z", "500", {}, kConvert, expected::notANumber("y")},
        InputsCase{"d_last", "4500", "1800", "2700", "5500", "500 mm", {}, kConvert, expected::notANumber("500 mm")},
        InputsCase{"beyond_double", "1e400", "1800", "2700", "5500", "500", {}, kOverflow, expected::kOverflow},
        InputsCase{"rounds_beyond_double", "4500", "1800", "2700", "5500", "1,7976931348623159e308", {}, kOverflow,
                   expected::kOverflow},
        InputsCase{"overflow_before_later_bad_text", "4500", "x", "1e400", "5500", "500", {}, kOverflow,
                   expected::kOverflow})),
    testing::caseAndStateName);

}  // namespace
}  // namespace calc
