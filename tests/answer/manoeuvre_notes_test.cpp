// The notes an answer's manoeuvre gives, in the language for the side of the road.

#include "answer/manoeuvre_notes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/manoeuvre_figures.h"

namespace answer {
namespace {

std::vector<std::string> notesOf(const Texts& texts, const char* gap, wording::Language language, wording::Kerb kerb) {
    Answer answer = answerFor(texts, ",");
    if (*gap) answer.gap = readGap(gap, ",");
    return manoeuvreNotes(answer, manoeuvreFigures(answer), language, kerb);
}

const Texts kTypical{"4500", "1800", "2700", "5500", "500"};

// The side shows where the front car is named and in the steering; the figures are the same.
TEST(ManoeuvreNotes, OnTheLeftNameTheCarOnTheLeftAndSteerTheOtherWay) {
    const auto right = notesOf(kTypical, "6500", wording::Language::English, wording::Kerb::Right);
    const auto left = notesOf(kTypical, "6500", wording::Language::English, wording::Kerb::Left);
    ASSERT_EQ(left.size(), 6U);
    ASSERT_EQ(right.size(), left.size());
    EXPECT_EQ(left[0], "Fits in one move: stop with your rear 934 mm behind the rear of the car on your left – 42 mm "
                       "remain in front and behind.");
    EXPECT_EQ(left[4], "Turning exactly 45 degrees, you end 20 mm from the kerb and touch the car on your left by 8 mm "
                       "while counter-steering: stop 8 mm further back than the guide says.");
    EXPECT_EQ(left[5], "Steering wheel: straight, then fully to the left, then fully to the right.");
    for (const std::size_t same : {1U, 2U, 3U}) EXPECT_EQ(left[same], right[same]);
}

// Without a gap no line about one; a failed run none at all.
TEST(ManoeuvreNotes, WithoutAGapOrAfterAFailure) {
    const auto withoutGap = notesOf(kTypical, "", wording::Language::German, wording::Kerb::Right);
    ASSERT_EQ(withoutGap.size(), 5U);
    EXPECT_EQ(withoutGap[0], "Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.");
    EXPECT_TRUE(notesOf({"4500", "x", "2700", "5500", "500"}, "6500", wording::Language::German, wording::Kerb::Right).empty());
    const auto unreadGap = notesOf(kTypical, "x", wording::Language::German, wording::Kerb::Right);
    EXPECT_EQ(unreadGap, withoutGap) << "a gap that is not a length has no line";
}

}  // namespace
}  // namespace answer
