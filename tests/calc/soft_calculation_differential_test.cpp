// Whole calculations and clicks from texts on the soft-float against the MPFR model,
// over generated records and texts, under the host states a careless caller could
// leave behind: every line, every failure and every value read must agree. (The MPFR
// model in turn is held against the x87 FPU by the other differential tests.)

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "click.h"
#include "differential_run.h"
#include "extended.h"
#include "generated_inputs.h"
#include "generated_texts.h"
#include "outcome.h"
#include "soft_extended.h"

namespace calc::testing {
namespace {

// The third separator takes two bytes, so both readers have to match it as a string and not as a
// single character.
const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

// Gives one output row per line of the outcome, then the failure with its message, or none.
std::string describe(const Outcome& o) {
    std::string text;
    for (const auto& line : o.lines) {
        text += "  | " + line + "\n";
    }
    return text + "  failure: " + (o.failure.empty() ? "none" : o.failure + " \"" + o.message + "\"");
}

class SoftFloatAgainstMpfr : public ::testing::TestWithParam<HostState> {};

// Runs both number types over the same records and compares their outcomes. record is called once
// per i in rising order, which matters for generators that draw from a shared Random.
void compareRecords(HostState state, std::int64_t count, const std::function<ParkingInputs(std::int64_t)>& record) {
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const ParkingInputs in = record(i);
        // Set after the record is made, so the generator runs before the state changes and the
        // inputs do not depend on it. The object ends with the iteration.
        const ChangedHostState changed(state);
        const Outcome soft = calculationIn<SoftExtended>(in);
        const Outcome reference = calculationIn<Extended>(in);
        // The count rises only on a difference and covers them all, while just the first five are
        // printed: seven differences give five messages and a final count of 7. Hexadecimal floats
        // show the inputs exactly.
        if (soft != reference && ++mismatches <= 5) {
            ADD_FAILURE() << "record " << i << std::hexfloat << " (" << in.L << ", " << in.B << ", " << in.la << ", "
                          << in.R << ", " << in.d << ")\n soft:\n"
                          << describe(soft) << "\n MPFR:\n"
                          << describe(reference);
        }
    }
    timer.report(count);
    EXPECT_EQ(mismatches, 0);
}

// The grid is addressed by index, so this test needs no seed.
TEST_P(SoftFloatAgainstMpfr, GridOfRoundValues) { compareRecords(GetParam(), kGridRecords, gridRecord); }

TEST_P(SoftFloatAgainstMpfr, RealisticCars) {
    // Each random test adds its own offset to the seed, so that no two start from the same one.
    Random random(diffSeed() + 10);
    compareRecords(GetParam(), diffRecords(), [&](std::int64_t) { return realisticCar(random); });
}

TEST_P(SoftFloatAgainstMpfr, WideRangeValues) {
    Random random(diffSeed() + 11);
    compareRecords(GetParam(), diffRecords(), [&](std::int64_t) { return wideRangeValues(random); });
}

// The extended value's bits and the double it is stored as, or the failure.
template <class X>
std::string reading(const std::string& text, const std::string& sep) {
    try {
        const X value = textToNumberIn<X>(text, sep);
        const auto p = value.parts();
        char buffer[96];
        // The extended bits are part of the result because two values can differ there and still
        // round to the same double.
        std::snprintf(buffer, sizeof buffer, "%c0x%016llxp%d ", p.negative ? '-' : '+',
                      static_cast<unsigned long long>(p.significand), p.exponent);
        // Copied out, because buffer is used again for the double.
        std::string result = buffer;
        std::snprintf(buffer, sizeof buffer, "%a", value.toDouble());
        return result + buffer;
    } catch (const Exception& e) {
        return std::string(e.kind()) + ": " + e.message();
    }
}

TEST_P(SoftFloatAgainstMpfr, NumberTexts) {
    Random random(diffSeed() + 12);
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < diffRecords(); ++i) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        const std::string text = anyNumberText(random, sep);
        // The separator and text are already drawn here, so they do not depend on the host state.
        const ChangedHostState changed(GetParam());
        const std::string soft = reading<SoftExtended>(text, sep);
        const std::string reference = reading<Extended>(text, sep);
        if (soft != reference && ++mismatches <= 5) {
            ADD_FAILURE() << "text " << i << " \"" << text << "\" with \"" << sep << "\"\n soft: " << soft
                          << "\n MPFR: " << reference;
        }
    }
    timer.report(diffRecords());
    EXPECT_EQ(mismatches, 0);
}

TEST_P(SoftFloatAgainstMpfr, ClicksFromTexts) {
    Random random(diffSeed() + 13);
    const std::int64_t count = diffRecords() / 3;
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        // Drawn after the separator from the same generator; changing the order of the draws would
        // change the clicks a seed produces.
        const auto texts = clickTexts(random, sep);
        const ChangedHostState changed(GetParam());
        const Outcome soft = clickIn<SoftExtended>(texts, sep);
        const Outcome reference = clickIn<Extended>(texts, sep);
        if (soft != reference && ++mismatches <= 5) {
            ADD_FAILURE() << "click " << i << " (" << texts[0] << " | " << texts[1] << " | " << texts[2] << " | "
                          << texts[3] << " | " << texts[4] << ")\n soft:\n"
                          << describe(soft) << "\n MPFR:\n"
                          << describe(reference);
        }
    }
    timer.report(count);
    EXPECT_EQ(mismatches, 0);
}

// Each test above runs once under each of these three states, with the state's name as the suffix
// of the test name.
INSTANTIATE_TEST_SUITE_P(HostStates, SoftFloatAgainstMpfr,
                         ::testing::Values(HostState::AsFound, HostState::TowardZero, HostState::X87Precision53),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing
