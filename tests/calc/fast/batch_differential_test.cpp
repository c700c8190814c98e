// The batch's calculator, its fast path in doubles and its failures told, against a
// click's throwing run on the soft-float, over the generated records and texts, under
// the host states a careless caller could leave behind: every figure, line, working
// value and failure must agree. (The soft-float in turn is held to the MPFR model by
// the other differential tests.) Size: PARKANLEITUNG_DIFF_RECORDS per test and state.

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "batch_run.h"
#include "differential_run.h"
#include "generated_inputs.h"
#include "generated_texts.h"

namespace calc::testing {
namespace {

const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

std::string inputsText(const ParkingInputs& in) {
    return "(" + doubleText(in.L) + ", " + doubleText(in.B) + ", " + doubleText(in.la) + ", " + doubleText(in.R) +
           ", " + doubleText(in.d) + ")";
}

// The figures alone, the fast path's where it decides, and the whole run.
std::string batchDisagreement(const ParkingInputs& in) {
    const BatchCalculator calculator;
    const std::string figures = disagreement(toldFigures(calculator, in), thrownFigures(in), "batch", "click");
    const std::string run = disagreement(toldRun(calculator, in), thrownRun(in), "batch", "click");
    return figures.empty() && run.empty() ? "" : inputsText(in) + figures + run;
}

template <class MakeRecord>
std::int64_t batchMismatches(HostState state, std::int64_t count, MakeRecord record) {
    return mismatches(state, count, record, batchDisagreement);
}

class BatchAgainstClick : public HostStateTest<> {};

TEST_P(BatchAgainstClick, GridOfRoundValues) {
    EXPECT_EQ(batchMismatches(GetParam(), kGridRecords, [](std::int64_t i) { return gridRecord(static_cast<int>(i)); }),
              0);
}

TEST_P(BatchAgainstClick, RealisticCars) {
    Random random(diffSeed() + 20);
    EXPECT_EQ(batchMismatches(GetParam(), diffRecords(), [&](std::int64_t) { return realisticCar(random); }), 0);
}

TEST_P(BatchAgainstClick, WideRangeValues) {
    Random random(diffSeed() + 21);
    EXPECT_EQ(batchMismatches(GetParam(), diffRecords(), [&](std::int64_t) { return wideRangeValues(random); }), 0);
}

TEST_P(BatchAgainstClick, ClicksFromTexts) {
    Random random(diffSeed() + 22);
    const auto makeRecord = [&](std::int64_t) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        return std::pair{clickTexts(random, sep), sep};
    };
    const auto compare = [](const std::pair<std::array<std::string, 5>, std::string>& r) {
        const auto& [t, sep] = r;
        const InputTexts texts{t[0], t[1], t[2], t[3], t[4]};
        const BatchCalculator calculator;
        const std::string difference = disagreement(toldRun(calculator, texts, sep), thrownRun(texts, sep), "batch",
                                                    "click");
        return difference.empty()
                   ? ""
                   : "(" + t[0] + " | " + t[1] + " | " + t[2] + " | " + t[3] + " | " + t[4] + ")" + difference;
    };
    EXPECT_EQ(mismatches(GetParam(), diffRecords() / 3, makeRecord, compare), 0);
}

INSTANTIATE_TEST_SUITE_P(HostStates, BatchAgainstClick, ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing
