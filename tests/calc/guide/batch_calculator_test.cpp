// The batch's calculator against a click's throwing run: the same lines, working and
// failure for every way a run can end, under every host state, its figures those of
// the working, and the caller's floating-point environment back afterwards.

#include "calc/batch_calculator.h"

#include <cfenv>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "batch_run.h"
#include "expect_failure.h"
#include "host_fp_state.h"

namespace calc {
namespace {

using testing::HostState;

// Runs tell their failures as text, and the test compares that text whole, so the spelling here
// has to match exactly.
const std::string kConvert = "EConvertError";

// One set of input texts and the failure its run must end with, kNone for a run that completes.
// The name goes into the generated test name, so it has to be unique and made of letters, digits
// and underscores.
struct Case {
    const char* name;
    InputTexts texts;  // L, B, la, R, d
    std::string failure;
};

class BatchCalculatorCase : public testing::HostStateTest<std::tuple<HostState, Case>> {};

TEST_P(BatchCalculatorCase, TellsWhatAThrowingRunLeaves) {
    const Case& c = std::get<1>(GetParam());
    // The reference run comes before the host state is changed. Checking its failure against the
    // table first keeps a shared mistake from passing as agreement, and a mismatch stops the test
    // there.
    const testing::RunEnd expected = testing::thrownRun(c.texts, ",");
    ASSERT_EQ(expected.outcome.failure, c.failure);
    testing::RunEnd got;
    // Starts as the failure so that texts which cannot be read compare equal below; both strings
    // are replaced once read succeeds.
    std::string figures, expectedFigures = c.failure;
    int roundingAfter;
    {
        const testing::ChangedHostState changed(state());
        {
            // The calculator lives in an inner block so that its destructor has run before the
            // rounding mode is sampled, while the changed host state is still in force.
            const BatchCalculator calculator;
            got = testing::toldRun(calculator, c.texts, ",");
            ParkingInputs in;
            // A true result means the reading failed and there are no figures to compare.
            // Otherwise both sides work from the same parsed values, even when the calculation on
            // them then fails.
            if (calculator.read(c.texts, ",", in)) {
                figures = c.failure;
            } else {
                figures = testing::toldFigures(calculator, in);
                expectedFigures = testing::thrownFigures(in);
            }
        }
        roundingAfter = std::fegetround();
    }
    EXPECT_EQ(got.outcome, expected.outcome) << testing::describe(got.outcome);
    EXPECT_EQ(got.working, expected.working);
    EXPECT_EQ(figures, expectedFigures);
    // TowardZero is the one state expected to show another rounding mode here.
    EXPECT_EQ(roundingAfter, state() == HostState::TowardZero ? FE_TOWARDZERO : FE_TONEAREST);
}

// Each case runs under each host state. Several cases pin the order of reading: in beyond_double,
// 1e400 fits the extended format but not a double, and its overflow is told before the unreadable
// d is reached. In beyond_extended, 1e5000 is too large even for the extended format and counts as
// a conversion error.
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, BatchCalculatorCase,
    ::testing::Combine(::testing::ValuesIn(testing::kHostStates), ::testing::Values(
        Case{"typical_car", {"4500", "1800", "2700", "5500", "500"}, kNone},
        Case{"fractional_car", {"4500,3", "1800,7", "2700,1", "5500,9", "500,3"}, kNone},
        Case{"wide_turn_starts_ahead", {"4000", "1700", "2500", "6500", "800"}, kNone},
        // A negative cosine: the inverse cosine's reflection about pi.
        Case{"turn_beyond_a_right_angle", {"4500", "1800", "2700", "5500", "7000"}, kNone},
        Case{"negative_length", {"-3000", "1800", "2700", "5500", "500"}, kNone},
        Case{"spaces_signs_exponents", {" 4,5e3", "+1800", "27e2 ", "5500,0", "5E2"}, kNone},
        Case{"negative_radius_impossible_car", {"4500", "1800", "2700", "-5500", "500"}, kNone},
        Case{"half_width_beyond_radius", {"4500", "-1000", "-2000", "-2000", "2000"}, kNone},
        Case{"subnormals", {"1e-310", "1e-310", "2e-310", "3e-310", "1e-310"}, kNone},
        Case{"all_empty_names_L", {"", "", "", "", ""}, kConvert},
        Case{"la_before_B", {"4500", "y", "x", "5500", "500"}, kConvert},
        Case{"d_last", {"4500", "1800", "2700", "5500", "500 mm"}, kConvert},
        Case{"sixteen_digits", {"4500000000000000", "1800", "2700", "5500", "x"}, kConvert},
        // 2^64 + 500: its digits wrapped in 64 bits would read 500 and fit.
        Case{"digits_beyond_64_bits", {"4500", "1800", "2700", "5500", "18446744073709552116"}, kInvalid},
        Case{"beyond_double", {"4500", "1800", "1e400", "5500", "x"}, kOverflow},
        Case{"beyond_extended", {"4500", "1800", "1e5000", "5500", "500"}, kConvert},
        Case{"radius_below_wheelbase", {"4500", "1800", "2700", "2600", "500"}, kInvalid},
        Case{"cosine_above_one", {"4500", "1800", "0", "100", "500"}, kInvalid},
        Case{"denominator_zero", {"4000", "1200", "800", "1000", "300"}, kZeroDivide},
        Case{"zero_by_zero", {"4000", "0", "1000", "1000", "300"}, kInvalid},
        Case{"minimum_beyond_32_bits", {"3e9", "1800", "2700", "5500", "500"}, kInvalid},
        Case{"minimum_beyond_real6", {"1e39", "1800", "2700", "5500", "500"}, kOverflow},
        Case{"offset_beyond_32_bits", {"4500", "1800", "2700", "2e9", "2e9"}, kInvalid},
        Case{"radius_1_4e154", {"4500", "1800", "2700", "1,4e154", "500"}, kOverflow},
        Case{"all_1_4e154", {"1,4e154", "1,4e154", "1,4e154", "1,4e154", "1,4e154"}, kInvalid})),
    testing::caseAndStateName);

}  // namespace
}  // namespace calc
