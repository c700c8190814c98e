// Reading number texts, and whole clicks from texts to lines, on the MPFR model (the
// product) against the same value formation on the x87 FPU, under each host state.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "click.h"
#include "differential_run.h"
#include "generated_texts.h"
#include "parts_text.h"
#include "x87_extended.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

using reference::Extended;

// Generated texts are evaluated twice, once by the product and once on the x87 type, and the two
// results are compared. Each test hands mismatches() a generator and a comparison whose empty
// string means agreement, and expects a count of zero. The separators are strings, not chars,
// because the middle dot takes two bytes in UTF-8.
const std::string kSeparators[] = {",", ".", "\xC2\xB7"};

class TextsOnBothBackends : public HostStateTest<> {};

TEST_P(TextsOnBothBackends, ReadEveryTextAlike) {
    Random random(diffSeed() + 2);
    const auto makeRecord = [&](std::int64_t) {
        // The bounds follow the size of kSeparators: a fourth separator would not be drawn until
        // the 2 is raised.
        const std::string& sep = kSeparators[random.between(0, 2)];
        // The pair holds its own copy of the separator, so the comparison reads the text with the
        // one it was generated for.
        return std::pair{anyNumberText(random, sep), sep};
    };
    const auto compare = [](const std::pair<std::string, std::string>& r) {
        const std::string difference = disagreement(reading<Extended>(r.first, r.second), reading<X87>(r.first, r.second));
        return difference.empty() ? "" : "\"" + r.first + "\" with \"" + r.second + "\"" + difference;
    };
    EXPECT_EQ(mismatches(GetParam(), diffRecords(), makeRecord, compare), 0);
}

TEST_P(TextsOnBothBackends, GiveTheSameClick) {
    // Another offset than in the test above gives this one a different seed. The generator starts
    // afresh for each host state.
    Random random(diffSeed() + 3);
    const auto makeRecord = [&](std::int64_t) {
        const std::string& sep = kSeparators[random.between(0, 2)];
        return std::pair{clickTexts(random, sep), sep};
    };
    const auto compare = [](const std::pair<ClickTexts, std::string>& r) {
        const auto& [t, sep] = r;
        const std::string difference = disagreement(clickOnProduct(t, sep), clickIn<X87>(t, sep));
        return difference.empty()
                   ? ""
                   : "(" + t[0] + " | " + t[1] + " | " + t[2] + " | " + t[3] + " | " + t[4] + ")" + difference;
    };
    // A third of the records: 3000 readings go with 1000 clicks.
    EXPECT_EQ(mismatches(GetParam(), diffRecords() / 3, makeRecord, compare), 0);
}

// GoogleTest needs these names to be unique, so hostStateName must tell all the states apart.
INSTANTIATE_TEST_SUITE_P(HostStates, TextsOnBothBackends,
                         ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

}  // namespace
}  // namespace calc::testing

#endif
