// The calculation on the MPFR model (the product) against the same calculation on
// the x87 FPU, over generated inputs and under each host state: every line and every
// failure must agree. The product runs without the shield of its public entry here,
// so nothing in the calculation itself may depend on the host's floating-point unit.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "differential_run.h"
#include "reference/extended.h"
#include "generated_inputs.h"
#include "outcome.h"
#include "parts_text.h"
#include "x87_extended.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

using reference::Extended;

template <class Reference, class MakeRecord>
std::int64_t disagreements(HostState state, std::int64_t count, MakeRecord record, bool report = true) {
    return mismatches(
        state, count, record, [](const ParkingInputs& in) { return calculationDisagreement<Extended, Reference>(in); },
        report);
}

class CalculationOnBothBackends : public HostStateTest<> {};

TEST_P(CalculationOnBothBackends, AgreeOnTheGridOfRoundValues) {
    EXPECT_EQ(disagreements<X87>(GetParam(), kGridRecords, [](std::int64_t i) { return gridRecord(static_cast<int>(i)); }),
              0);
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
                         ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

// The comparison has teeth: the FPU at 53-bit precision, the regime's most likely
// corruption, prints other figures somewhere on the grid.
TEST(CalculationOnBothBackends, GridTellsA53BitRegimeApart) {
    EXPECT_GT(disagreements<BasicX87<kX87Double>>(HostState::AsFound, kGridRecords,
                                                  [](std::int64_t i) { return gridRecord(static_cast<int>(i)); }, false),
              0);
}

}  // namespace
}  // namespace calc::testing

#endif
