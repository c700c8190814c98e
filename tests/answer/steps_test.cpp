// The step mode's figures come from the run's working: the start position the guide
// prints, the exact angle whose truncation it prints, and that angle cut to tenths.

#include "answer/steps.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/answer.h"

namespace answer {
namespace {

TEST(StepFigures, OnlyForARunThatFinishedOnTheNormalPath) {
    struct Case {
        Texts texts;
        std::optional<std::int32_t> startOffset;
        wording::Side side;
        std::int32_t angleInTenths;
        std::string alphaDegrees;  // the working's exact angle, when there are figures
    };
    for (const auto& [texts, startOffset, side, angleInTenths, alphaDegrees] : std::vector<Case>{
             {{"4500", "1800", "2700", "5500", "500"}, 891, wording::Side::Behind, 452, "45.2111397789680539289"},
             {{"4000", "1700", "2500", "6500", "800"}, 352, wording::Side::Ahead, 407, ""},
             {{"4500", "1800", "2700", "-5500", "500"}, std::nullopt, {}, 0, ""},    // an impossible car
             {{"4500", "-1000", "-2000", "-2000", "2000"}, std::nullopt, {}, 0, ""},  // half the width beyond the radius
             {{"4500", "1800", "2700", "2600", "500"}, std::nullopt, {}, 0, ""},    // the radius below the wheelbase
             {{"4500", "1800", "2700", "2e9", "2e9"}, std::nullopt, {}, 0, ""},     // failed after the first line
             {{"x", "1800", "2700", "5500", "500"}, std::nullopt, {}, 0, ""},       // not a number
         }) {
        const Answer run = answerFor(texts, ",");
        const auto figures = stepFigures(run);
        ASSERT_EQ(figures.has_value(), startOffset.has_value()) << texts[0] << " " << texts[3];
        if (!figures) continue;
        EXPECT_EQ(figures->words.startOffset, *startOffset);
        EXPECT_EQ(figures->words.side, side);
        EXPECT_EQ(figures->words.angleInTenths, angleInTenths);
        EXPECT_EQ(figures->angle, run.working.alphaDegrees->nearest);
        EXPECT_EQ(static_cast<std::int32_t>(figures->angle), *run.working.turningDegrees);
        if (!alphaDegrees.empty()) {
            EXPECT_EQ(std::string(run.working.alphaDegrees->decimal), alphaDegrees);
        }
    }
}

}  // namespace
}  // namespace answer
