// Whole calculations and clicks from texts on the soft-float against the MPFR model,
// over generated records and texts, under the host states a careless caller could
// leave behind: every line, every failure and every value read must agree. (The MPFR
// model in turn is held against the x87 FPU by the other differential tests, which
// run only where there is one; these run everywhere.)

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "click.h"
#include "differential_run.h"
#include "reference/extended.h"
#include "generated_inputs.h"
#include "generated_texts.h"
#include "outcome.h"
#include "arith/soft_extended.h"

namespace calc::testing {
namespace {

using reference::Extended;

const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

template <class MakeRecord>
std::int64_t calculationMismatches(HostState state, std::int64_t count, MakeRecord record) {
    return mismatches(state, count, record, [](const ParkingInputs& in) {
        return calculationDisagreement<SoftExtended, Extended>(in, "soft", "MPFR");
    });
}

class SoftFloatAgainstMpfr : public HostStateTest<> {};

TEST_P(SoftFloatAgainstMpfr, GridOfRoundValues) {
    EXPECT_EQ(calculationMismatches(GetParam(), kGridRecords,
                                    [](std::int64_t i) { return gridRecord(static_cast<int>(i)); }),
              0);
}

TEST_P(SoftFloatAgainstMpfr, RealisticCars) {
    Random random(diffSeed() + 10);
    EXPECT_EQ(calculationMismatches(GetParam(), diffRecords(), [&](std::int64_t) { return realisticCar(random); }), 0);
}

TEST_P(SoftFloatAgainstMpfr, WideRangeValues) {
    Random random(diffSeed() + 11);
    EXPECT_EQ(calculationMismatches(GetParam(), diffRecords(), [&](std::int64_t) { return wideRangeValues(random); }),
              0);
}

TEST_P(SoftFloatAgainstMpfr, NumberTexts) {
    Random random(diffSeed() + 12);
    const auto makeRecord = [&](std::int64_t) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        return std::pair{anyNumberText(random, sep), sep};
    };
    const auto compare = [](const std::pair<std::string, std::string>& r) {
        const std::string difference =
            disagreement(reading<SoftExtended>(r.first, r.second), reading<Extended>(r.first, r.second), "soft", "MPFR");
        return difference.empty() ? "" : "\"" + r.first + "\" with \"" + r.second + "\"" + difference;
    };
    EXPECT_EQ(mismatches(GetParam(), diffRecords(), makeRecord, compare), 0);
}

TEST_P(SoftFloatAgainstMpfr, ClicksFromTexts) {
    Random random(diffSeed() + 13);
    const auto makeRecord = [&](std::int64_t) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        return std::pair{clickTexts(random, sep), sep};
    };
    const auto compare = [](const std::pair<ClickTexts, std::string>& r) {
        const auto& [t, sep] = r;
        const std::string difference = disagreement(clickIn<SoftExtended>(t, sep), clickIn<Extended>(t, sep), "soft", "MPFR");
        return difference.empty()
                   ? ""
                   : "(" + t[0] + " | " + t[1] + " | " + t[2] + " | " + t[3] + " | " + t[4] + ")" + difference;
    };
    EXPECT_EQ(mismatches(GetParam(), diffRecords() / 3, makeRecord, compare), 0);
}

INSTANTIATE_TEST_SUITE_P(HostStates, SoftFloatAgainstMpfr,
                         ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing
