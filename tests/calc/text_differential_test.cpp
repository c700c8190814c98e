// Reading number texts, and whole clicks from texts to lines, on the MPFR model (the
// product) against the same value formation on the x87 FPU.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "click.h"
#include "differential_run.h"
#include "generated_texts.h"
#include "x87_extended.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

// Draws random texts, evaluates them with Extended and with X87 while a ChangedHostState is in
// scope, and compares the results: the strings made by reading() for single texts, Outcome values
// for clicks. Each test counts every difference but prints at most five, then reports to the timer
// and expects a count of 0.
const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

// The extended value's bits and the double it is stored as, or the failure.
template <class X>
std::string reading(const std::string& text, const std::string& sep) {
    try {
        const X value = textToNumberIn<X>(text, sep);
        const auto p = value.parts();
        char buffer[96];
        // The significand is padded to 16 digits and the sign written apart, so equal strings mean
        // equal parts and -0 differs from 0.
        std::snprintf(buffer, sizeof buffer, "%c0x%016llxp%d ", p.negative ? '-' : '+',
                      static_cast<unsigned long long>(p.significand), p.exponent);
        std::string result = buffer;
        // The buffer can be reused because result holds a copy. %a writes the double in
        // hexadecimal without rounding, so a difference in the last bit shows.
        std::snprintf(buffer, sizeof buffer, "%a", value.toDouble());
        return result + buffer;
    } catch (const Exception& e) {
        // Failures are results too: both sides must fail with the same kind and message.
        return std::string(e.kind()) + ": " + e.message();
    }
}

class TextsOnBothBackends : public ::testing::TestWithParam<HostState> {};

TEST_P(TextsOnBothBackends, ReadEveryTextAlike) {
    Random random(diffSeed() + 2);
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < diffRecords(); ++i) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        const std::string text = anyNumberText(random, sep);
        // Made after the text is drawn, so it is in scope for both readings.
        const ChangedHostState changed(GetParam());
        const std::string product = reading<Extended>(text, sep);
        const std::string hardware = reading<X87>(text, sep);
        // && skips the increment where the strings agree; a sixth difference is counted but not
        // printed.
        if (product != hardware && ++mismatches <= 5) {
            ADD_FAILURE() << "record " << i << " \"" << text << "\" with \"" << sep << "\"\n Extended: " << product
                          << "\n x87:      " << hardware;
        }
    }
    timer.report(diffRecords());
    EXPECT_EQ(mismatches, 0);
}

TEST_P(TextsOnBothBackends, GiveTheSameClick) {
    Random random(diffSeed() + 3);
    const std::int64_t count = diffRecords() / 3;
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        const auto texts = clickTexts(random, sep);
        const ChangedHostState changed(GetParam());
        const Outcome product = clickOnProduct(texts, sep);
        const Outcome hardware = clickIn<X87>(texts, sep);
        if (product != hardware && ++mismatches <= 5) {
            // Whole outcomes were compared, but only their first lines are printed, with - where
            // there is none, so these may look alike.
            ADD_FAILURE() << "record " << i << " (" << texts[0] << " | " << texts[1] << " | " << texts[2] << " | "
                          << texts[3] << " | " << texts[4] << ") first lines: "
                          << (product.lines.empty() ? "-" : product.lines[0]) << " / "
                          << (hardware.lines.empty() ? "-" : hardware.lines[0]) << "; failures: " << product.failure
                          << " / " << hardware.failure;
        }
    }
    timer.report(count);
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(HostStates, TextsOnBothBackends,
                         ::testing::Values(HostState::AsFound, HostState::TowardZero, HostState::X87Precision53),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing

#endif
