// Reading number texts, and whole clicks from texts to lines, as the product does
// them on the MPFR model, against the same value formation on the x87 FPU, under
// each host state.

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "click.h"
#include "differential_run.h"
#include "generated_texts.h"
#include "text_to_number.h"
#include "x87_extended.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

// The extended value read and the double it is stored as, or the failure.
struct Reading {
    Extended::Parts value{};
    double stored = 0;
    std::string failure;
};

template <class X, class Read>
Reading readingOf(const Read& read) {
    try {
        const X value = read();
        return {value.parts(), value.toDouble(), ""};
    } catch (const Exception& e) {
        return {{}, 0, std::string(e.kind()) + ": " + e.message()};
    }
}

std::string describe(const Reading& r) {
    if (!r.failure.empty()) {
        return r.failure;
    }
    char text[128];
    std::snprintf(text, sizeof text, "%c0x%016llxp%d %a", r.value.negative ? '-' : '+',
                  static_cast<unsigned long long>(r.value.significand), r.value.exponent, r.stored);
    return text;
}

class TextsOnBothBackends : public HostStateTest<> {};

TEST_P(TextsOnBothBackends, ReadEveryTextAlike) {
    Random random(diffSeed() + 2);
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < diffRecords(); ++i) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        const std::string text = anyNumberText(random, sep);
        Reading productReading, hardwareReading;
        {
            const ChangedHostState changed(GetParam());
            productReading = readingOf<Extended>([&] { return TextToNumber(text, sep); });
            hardwareReading = readingOf<X87>([&] { return textToNumberIn<X87>(text, sep); });
        }
        const std::string product = describe(productReading);
        const std::string hardware = describe(hardwareReading);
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
        Outcome product, hardware;
        {
            const ChangedHostState changed(GetParam());
            product = clickOnProduct(texts, sep);
            hardware = clickIn<X87>(texts, sep);
        }
        if (product != hardware && ++mismatches <= 5) {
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
                         ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing

#endif
