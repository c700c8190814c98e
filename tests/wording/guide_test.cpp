/*
 * Compares the guide's German and English sentences with their full texts, first one at a time and
 * then as whole guides. The sentence functions take a figure, a language and, where the side
 * shows, a kerb; guideLines takes a set of figures and a line count and gives the sentences with
 * empty lines between them. Some expected guides call turning and counterSteer themselves, so
 * those rows check order and spacing and lean on the first test for the wording. The last two
 * tests cover counts that stop short of the path's end and counts the figures cannot fill.
 */
#include "wording/guide.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_texts.h"

namespace wording {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;
// The smallest 32-bit value has the longest text an int32 can have: a minus sign and ten digits,
// eleven characters.
constexpr std::int32_t kWidest = std::numeric_limits<std::int32_t>::min();

// The core's German lines for the right are the program's own (expected_texts.h); the
// others are written out here.
TEST(GuideSentences, EveryLanguageAndKerb) {
    // Both sides are strings, so the check compares text. The sentences are built while the table
    // is, before the first comparison runs.
    struct Case {
        std::string line;
        std::string expected;
    };
    for (const auto& [line, expected] : std::vector<Case>{
             {std::string(impossibleCar(kDe)), expected::kImpossibleCar},
             {std::string(impossibleCar(kEn)), "Error! No car can have these dimensions."},
             {std::string(minimumSpace(6415, kDe)), expected::minimumSpace("6415")},
             {std::string(minimumSpace(-12, kDe)), expected::minimumSpace("-12")},
             {std::string(minimumSpace(6415, kEn)), "The space must be at least 6415 mm long."},
             {std::string(startingPosition(891, Side::Behind, kDe, Kerb::Right)),
              expected::startingPosition("891", "hinter")},
             {std::string(startingPosition(352, Side::Ahead, kDe, Kerb::Right)), expected::startingPosition("352", "vor")},
             {std::string(startingPosition(891, Side::Behind, kDe, Kerb::Left)),
              "Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs links von Ihnen "
              "steht."},
             {std::string(startingPosition(352, Side::Ahead, kDe, Kerb::Left)),
              "Fahren Sie so lange gerade, sodass Ihr Heck um 352 mm vor dem Heck des Fahrzeugs links von Ihnen steht."},
             {std::string(startingPosition(891, Side::Behind, kEn, Kerb::Right)),
              "Drive straight on until your rear is 891 mm behind the rear of the car on your right."},
             {std::string(startingPosition(352, Side::Ahead, kEn, Kerb::Left)),
              "Drive straight on until your rear is 352 mm ahead of the rear of the car on your left."},
             {std::string(turning(45, kDe)), expected::turning("45")},
             {std::string(turning(45, kEn)),
              "Turn the steering wheel as far as it goes and reverse until your car has turned by 45 degrees."},
             {std::string(counterSteer(kDe)), expected::kCounterSteer},
             {std::string(counterSteer(kEn)),
              "Turn the steering wheel as far as it goes the other way and keep going until your car is parallel to "
              "the road again."},
             // The widest figure with the longest words fits every line.
             {std::string(minimumSpace(kWidest, kDe)), expected::minimumSpace("-2147483648")},
             {std::string(startingPosition(kWidest, Side::Behind, kDe, Kerb::Right)),
              expected::startingPosition("-2147483648", "hinter")},
             {std::string(startingPosition(kWidest, Side::Ahead, kEn, Kerb::Right)),
              "Drive straight on until your rear is -2147483648 mm ahead of the rear of the car on your right."},
             {std::string(turning(kWidest, kDe)), expected::turning("-2147483648")},
         }) {
        EXPECT_EQ(line, expected);
    }
}

// The figures stand in the order of the guide: 6415 mm of space, a start 891 mm behind, a turn of
// 45 degrees.
const GuideFigures kNormal{Path::Normal, 6415, 891, Side::Behind, 45};
// This path has an angle but neither space nor start; its guide opens with the error line and
// still goes on to the steering.
const GuideFigures kHalfWidth{Path::HalfWidthBeyondRadius, std::nullopt, std::nullopt, std::nullopt, 90};
const GuideFigures kImpossible{Path::ImpossibleCar, std::nullopt, std::nullopt, std::nullopt, std::nullopt};

// The counts include the empty lines between sentences: four sentences and three gaps make 7,
// three and two make 5, and the lone error line makes 1.
TEST(GuideLines, EachPathAsTheCoreEmitsIt) {
    EXPECT_EQ(guideLines(kNormal, 7, kDe, Kerb::Right), expected::kTypicalCar);
    EXPECT_EQ(guideLines(kHalfWidth, 5, kDe, Kerb::Right), expected::halfWidthGuide("90"));
    EXPECT_EQ(guideLines(kImpossible, 1, kDe, Kerb::Right), expected::Lines{expected::kImpossibleCar});
    EXPECT_EQ(guideLines(kNormal, 7, kEn, Kerb::Left),
              (expected::Lines{"The space must be at least 6415 mm long.", "",
                               "Drive straight on until your rear is 891 mm behind the rear of the car on your left.",
                               "", std::string(turning(45, kEn)), "", std::string(counterSteer(kEn))}));
    EXPECT_EQ(guideLines(kHalfWidth, 5, kEn, Kerb::Right),
              (expected::Lines{"Error! No car can have these dimensions.", "", std::string(turning(90, kEn)), "",
                               std::string(counterSteer(kEn))}));
}

// A run that failed emitted fewer lines, and lacks the figures of the rest.
TEST(GuideLines, CutWhereTheRunStopped) {
    // The side is set although the offset is missing. Two lines need the space alone, so neither
    // the absent offset nor the absent angle matters.
    const GuideFigures spaceOnly{Path::Normal, 2685082, std::nullopt, Side::Ahead, std::nullopt};
    EXPECT_EQ(guideLines(spaceOnly, 2, kDe, Kerb::Right), expected::kLinesBeforeFailure);
    EXPECT_EQ(guideLines(spaceOnly, 2, kEn, Kerb::Right),
              (expected::Lines{"The space must be at least 2685082 mm long.", ""}));
    // Four lines are the space, a blank, the start and a blank; the missing angle would first be
    // needed for the fifth.
    const GuideFigures startToo{Path::Normal, 6415, 891, Side::Behind, std::nullopt};
    EXPECT_EQ(guideLines(startToo, 4, kDe, Kerb::Right),
              (expected::Lines{expected::kTypicalCar.begin(), expected::kTypicalCar.begin() + 4}));
    // Here no figure is missing: the count alone cuts the guide, and the blank after the last
    // sentence stays.
    EXPECT_EQ(guideLines(kHalfWidth, 2, kDe, Kerb::Right), (expected::Lines{expected::kImpossibleCar, ""}));
    // Zero lines are a valid request and give an empty list, not an exception.
    EXPECT_EQ(guideLines(kNormal, 0, kDe, Kerb::Right), expected::Lines{});
}

TEST(GuideLines, RefusesLinesTheFiguresDoNotHave) {
    const GuideFigures spaceOnly{Path::Normal, 2685082, std::nullopt, Side::Ahead, std::nullopt};
    struct Case {
        GuideFigures figures;
        std::size_t count;
    };
    // Each count is one more than its figures allow, so an off-by-one in the limit would show
    // here.
    for (const auto& [figures, count] : std::vector<Case>{
             {spaceOnly, 3},    // the starting position without its offset
             {kNormal, 8},      // beyond the normal path's seven
             {kHalfWidth, 6},   // beyond the half-width path's five
             {kImpossible, 2},  // beyond the error line
         }) {
        // The count is added to the message because a missing exception leaves no values to print.
        EXPECT_THROW(guideLines(figures, count, kDe, Kerb::Right), std::invalid_argument) << count;
    }
}

}  // namespace
}  // namespace wording
