#include "calc/parking.h"

#include <cfenv>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calc/working.h"
#include "expect_failure.h"
#include "expected_texts.h"
#include "reference/extended.h"
#include "host_fp_state.h"
#include "guide/parking_generic.h"

namespace calc {
namespace {

using reference::Extended;

using expected::guide;
using expected::Lines;

struct Case {
    const char* name;
    ParkingInputs in;  // L, B, la, R, d
    Lines lines;       // emitted before the end or the failure
    std::string failure;
};

// Each example under every floating-point state a host could leave behind. The
// calculation itself must not need the shield of the public entry either.
class ComputeInstructionsCase : public testing::HostStateTest<std::tuple<testing::HostState, Case>> {};

TEST_P(ComputeInstructionsCase, EmitsTheLinesThenEndsOrFails) {
    const Case& c = std::get<1>(GetParam());
    Lines emitted, emittedUnshielded;
    {
        const testing::ChangedHostState changed(state());
        expectOutcome([&] { ComputeInstructions(c.in, [&](std::string_view line) { emitted.emplace_back(line); }); },
                      c.failure);
        expectOutcome(
            [&] {
                computeInstructionsIn<Extended>(c.in,
                                                [&](std::string_view line) { emittedUnshielded.emplace_back(line); });
            },
            c.failure);
    }
    EXPECT_EQ(emitted, c.lines);
    EXPECT_EQ(emittedUnshielded, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ComputeInstructionsCase,
    ::testing::Combine(::testing::ValuesIn(testing::kHostStates), ::testing::Values(
        Case{"typical_car", {4500, 1800, 2700, 5500, 500}, expected::kTypicalCar, kNone},
        Case{"small_car", {4000, 1700, 2500, 5000, 300}, guide("5752", "hinter", "869", "44"), kNone},
        Case{"minimum_truncated_not_rounded", {4800, 1850, 2850, 5900, 400}, guide("6829", "hinter", "1076", "42"),
             kNone},
        Case{"compact_car", {3600, 1600, 2300, 4800, 200}, guide("5326", "hinter", "707", "42"), kNone},
        Case{"wide_turn_starts_ahead", {4000, 1700, 2500, 6500, 800}, guide("6374", "vor", "352", "40"), kNone},
        Case{"no_safety_distance", {4500, 1800, 2700, 5500, 0}, guide("6415", "hinter", "1437", "39"), kNone},
        Case{"negative_length_truncates_toward_zero", {-3000, 1800, 2700, 5500, 500},
             guide("-1084", "vor", "6608", "45"), kNone},
        Case{"negative_radius", {4500, 1800, 2700, -5500, 500}, {expected::kImpossibleCar}, kNone},
        // No width and no distance: the arcs reach exactly Lmin (both 0), which is "hinter".
        Case{"equal_reach_is_behind", {0, 0, 2700, 5500, 0}, guide("0", "hinter", "0", "0"), kNone},
        Case{"half_width_beyond_radius", {4500, -1000, -2000, -2000, 2000},
             expected::halfWidthGuide("90"), kNone},
        // Failures before any line.
        Case{"radius_below_wheelbase", {4500, 1800, 2700, 2600, 500}, {}, kInvalid},
        Case{"radius_equals_wheelbase", {4500, 1800, 2700, 2700, 500}, {}, kInvalid},
        Case{"cosine_above_one", {4500, 1800, 0, 100, 500}, {}, kInvalid},
        Case{"denominator_zero", {4000, 1200, 800, 1000, 300}, {}, kZeroDivide},
        Case{"zero_by_zero", {4000, 0, 1000, 1000, 300}, {}, kInvalid},
        Case{"cosine_below_minus_one", {4500, 1800, 2700, 3000, 0}, {}, kInvalid},
        Case{"all_zero", {0, 0, 0, 0, 0}, {}, kInvalid},
        Case{"minimum_beyond_32_bits", {3e9, 1800, 2700, 5500, 500}, {}, kInvalid},
        Case{"minimum_beyond_real6", {1e39, 1800, 2700, 5500, 500}, {}, kOverflow},
        // A failure after the first lines keeps them.
        Case{"offset_beyond_32_bits", {4500, 1800, 2700, 2e9, 2e9}, expected::kLinesBeforeFailure, kInvalid},
        // Subnormal inputs are loaded and compared as they are, also under
        // denormals-are-zero (which once made the first one fail with EInvalidOp).
        Case{"subnormal_width_and_radius", {0, 1e-320, 0, 1e-320, 0}, guide("0", "hinter", "0", "90"), kNone},
        Case{"subnormal_radius_below_wheelbase", {0, 0, 1e-320, -2e-320, 0}, {expected::kImpossibleCar}, kNone},
        Case{"all_subnormal", {1e-310, 1e-310, 2e-310, 3e-310, 1e-310}, guide("0", "vor", "0", "64"), kNone},
        // Inputs from the square root of the largest double (about 1.34e154) on once
        // raised overflow inside MPFR's loading, which enabled traps made SIGFPE.
        Case{"radius_1_4e154", {4500, 1800, 2700, 1.4e154, 500}, {}, kOverflow},
        Case{"all_1_4e154", {1.4e154, 1.4e154, 1.4e154, 1.4e154, 1.4e154}, {}, kInvalid})),
    testing::caseAndStateName);

// The sink is the caller's code and runs in the caller's environment; what it
// changes there stays.
TEST(ComputeInstructions, RunsTheSinkInTheCallersFloatingPointEnvironment) {
    std::vector<int> rounding;
    int roundingAfter;
    {
        const testing::ChangedHostState changed(testing::HostState::TowardZero);
        ComputeInstructions({4500, 1800, 2700, 5500, 500}, [&](std::string_view) {
            rounding.push_back(std::fegetround());
            std::fesetround(FE_UPWARD);
        });
        roundingAfter = std::fegetround();
    }
    EXPECT_EQ(rounding, std::vector<int>({FE_TOWARDZERO, FE_UPWARD, FE_UPWARD, FE_UPWARD, FE_UPWARD, FE_UPWARD,
                                          FE_UPWARD}));
    EXPECT_EQ(roundingAfter, FE_UPWARD);
}

TEST(ComputeInstructions, IsUnaffectedByAnEarlierFailure) {
    EXPECT_THROW(ComputeInstructions({0, 0, 0, 0, 0}, [](std::string_view) {}), EInvalidOp);
    Lines emitted;
    ComputeInstructions({4500, 1800, 2700, 5500, 500}, [&](std::string_view line) { emitted.emplace_back(line); });
    EXPECT_EQ(emitted, expected::kTypicalCar);
}

// The working as recorded: stored doubles by bit pattern, extended values by their
// decimal text (21 digits name one extended value), and what a failure left unset as
// nullopt.
using Text = std::optional<std::string>;
struct WorkingCase {
    const char* name;
    ParkingInputs in;
    std::optional<double> rm, Lmin, alpha;
    Text X, XNarrowed, F;
    std::optional<Path> path;
    std::optional<std::int32_t> minimumSpace, startOffset;
    std::optional<Side> side;
    Text alphaDegrees;
    std::optional<std::int32_t> turningDegrees;
    std::string failure;
};

Text decimalOf(const std::optional<ExtendedValue>& value) {
    if (!value) return std::nullopt;
    EXPECT_EQ(value->nearest, std::stod(value->decimal.str()));
    return value->decimal.str();
}

class RecordsTheWorking : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(RecordsTheWorking, AsComputedUpToTheEndOrTheFailure) {
    const WorkingCase& c = GetParam();
    Working w;
    Lines emitted, plain;
    expectOutcome([&] { ComputeInstructions(c.in, [&](std::string_view line) { emitted.emplace_back(line); }, w); },
                  c.failure);
    EXPECT_EQ(w.rm, c.rm);
    EXPECT_EQ(w.Lmin, c.Lmin);
    EXPECT_EQ(w.alpha, c.alpha);
    EXPECT_EQ(decimalOf(w.X), c.X);
    EXPECT_EQ(decimalOf(w.XNarrowed), c.XNarrowed);
    EXPECT_EQ(decimalOf(w.F), c.F);
    EXPECT_EQ(w.path, c.path);
    EXPECT_EQ(w.minimumSpace, c.minimumSpace);
    EXPECT_EQ(w.startOffset, c.startOffset);
    EXPECT_EQ(w.side, c.side);
    EXPECT_EQ(decimalOf(w.alphaDegrees), c.alphaDegrees);
    EXPECT_EQ(w.turningDegrees, c.turningDegrees);
    // Recording changes nothing the run emits.
    expectOutcome([&] { ComputeInstructions(c.in, [&](std::string_view line) { plain.emplace_back(line); }); },
                  c.failure);
    EXPECT_EQ(emitted, plain);
}

constexpr auto kNo = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RecordsTheWorking,
    ::testing::Values(
        // rm 3891.659420284376, Lmin 6415.18947747801, X 0.704496237773046 narrowed to
        // 0.704496237773128, alpha 0.789083247722374, F 5523.881485566496.
        WorkingCase{"typical_car", {4500, 1800, 2700, 5500, 500}, 0x1.e67519f89176dp+11, 0x1.90f3081989362p+12,
                    0x1.9402b82d94p-1, "0.70449623777304595367", "0.704496237773128086701",
                    "5523.88148556649561094", Path::Normal, 6415, 891, Side::Behind, "45.2111397789680539289", 45,
                    kNone},
        WorkingCase{"wide_turn_starts_ahead", {4000, 1700, 2500, 6500, 800}, 5150, 0x1.8e66c4c881faep+12,
                    0x1.6c5e24f95p-1, "0.757281553398058252446", "0.757281553397660900373",
                    "6726.81202353826551876", Path::Normal, 6374, 352, Side::Ahead, "40.7748718002722438623", 40,
                    kNone},
        // Fractional dimensions make the sums inexact, so these bits also pin the order in
        // which the terms are added: the first car's cosine and the second car's Lmin
        // change when their sums are regrouped.
        WorkingCase{"fractional_car", {4500.3, 1800.7, 2700.1, 5500.9, 500.3}, 0x1.e68927be06c0bp+11,
                    0x1.910485cc56563p+12, 0x1.9411a7f846p-1, "0.704415356414876596609",
                    "0.704415356414756388403", "5525.39593846876733974", Path::Normal, 6416, 890, Side::Behind,
                    "45.2176690842666376101", 45, kNone},
        WorkingCase{"fractional_car_sum_order", {4023.6, 1519.5, 2540.8, 5674.6, 148.3}, 0x1.0da3e99b57302p+12,
                    0x1.7123896a8801ap+12, 0x1.43b4033522p-1, "0.806710075509434069237",
                    "0.806710075509727175813", "5098.98335827164434741", Path::Normal, 5906, 807, Side::Behind,
                    "36.2242689100428656053", 36, kNone},
        WorkingCase{"half_width_beyond_radius", {4500, -1000, -2000, -2000, 2000}, 500, 0x1.0140680dcc75cp+13,
                    0x1.921fb54442p+0, "0", "0", kNo, Path::HalfWidthBeyondRadius, kNo, kNo, kNo,
                    "89.9999999999573516152", 90, kNone},
        WorkingCase{"negative_radius", {4500, 1800, 2700, -5500, 500}, 0x1.e67519f89176dp+11, 0x1.90f3081989362p+12,
                    0x1.9402b82d94p-1, "0.70449623777304595367", "0.704496237773128086701", kNo,
                    Path::ImpossibleCar, kNo, kNo, kNo, kNo, kNo, kNone},
        WorkingCase{"fails_at_the_second_square_root", {4500, 1800, 0, 100, 500}, -800, kNo, kNo, kNo, kNo, kNo, kNo,
                    kNo, kNo, kNo, kNo, kNo, kInvalid},
        // The side is known before its figure overflows the 32-bit range.
        WorkingCase{"offset_beyond_32_bits", {4500, 1800, 2700, 2e9, 2e9}, 0x1.dcd641effe224p+30,
                    0x1.47c4d29f1229ap+21, 0x1.0c1530967p+0, "0.499999324999240624064", "0.499999324999407690484",
                    "3464101615.13336531259", Path::Normal, 2685082, kNo, Side::Ahead, kNo, kNo, kInvalid}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace calc
