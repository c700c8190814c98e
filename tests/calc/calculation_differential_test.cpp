// The calculation on the MPFR model (the product) against the same calculation on
// the x87 FPU, over generated inputs: every line and every failure must agree.

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "differential_run.h"
#include "extended.h"
#include "generated_inputs.h"
#include "outcome.h"
#include "x87_extended.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

std::string describe(const ParkingInputs& in) {
    char text[200];
    std::snprintf(text, sizeof text, "(%a, %a, %a, %a, %a)", in.L, in.B, in.la, in.R, in.d);
    return text;
}
std::string describe(const Outcome& o) {
    std::string text;
    for (const auto& line : o.lines) {
        text += "  | " + line + "\n";
    }
    return text + "  failure: " + (o.failure.empty() ? "none" : o.failure + " \"" + o.message + "\"");
}

// Runs count records through both backends under the given host state and reports
// the first few disagreements in full.
template <class Reference>
std::int64_t disagreements(HostState state, std::int64_t count, const std::function<ParkingInputs(std::int64_t)>& record,
                           bool report = true) {
    std::int64_t mismatches = 0;
    const ComparisonTimer timer;
    for (std::int64_t i = 0; i < count; ++i) {
        const ParkingInputs in = record(i);
        const ChangedHostState changed(state);
        const Outcome product = calculationIn<Extended>(in);
        const Outcome hardware = calculationIn<Reference>(in);
        if (product != hardware && ++mismatches <= 5 && report) {
            ADD_FAILURE() << "record " << i << " " << describe(in) << "\n Extended:\n"
                          << describe(product) << "\n x87:\n"
                          << describe(hardware);
        }
    }
    timer.report(count);
    return mismatches;
}

class CalculationOnBothBackends : public ::testing::TestWithParam<HostState> {};

TEST_P(CalculationOnBothBackends, AgreeOnTheGridOfRoundValues) {
    EXPECT_EQ(disagreements<X87>(GetParam(), kGridRecords, gridRecord), 0);
}

TEST_P(CalculationOnBothBackends, AgreeOnRealisticCars) {
    Random random(diffSeed());
    EXPECT_EQ(disagreements<X87>(GetParam(), diffRecords() / 2, [&](std::int64_t) { return realisticCar(random); }),
              0);
}

TEST_P(CalculationOnBothBackends, AgreeOnWideRangeValues) {
    Random random(diffSeed() + 1);
    EXPECT_EQ(
        disagreements<X87>(GetParam(), diffRecords() / 2, [&](std::int64_t) { return wideRangeValues(random); }), 0);
}

INSTANTIATE_TEST_SUITE_P(HostStates, CalculationOnBothBackends,
                         ::testing::Values(HostState::AsFound, HostState::TowardZero, HostState::X87Precision53),
                         [](const auto& p) { return hostStateName(p.param); });

// The comparison has teeth: the FPU at 53-bit precision, the regime's most likely
// corruption, prints other figures somewhere on the grid.
TEST(CalculationOnBothBackends, GridTellsA53BitRegimeApart) {
    EXPECT_GT(disagreements<BasicX87<kX87Double>>(HostState::AsFound, kGridRecords, gridRecord, false), 0);
}

}  // namespace
}  // namespace calc::testing

#endif
