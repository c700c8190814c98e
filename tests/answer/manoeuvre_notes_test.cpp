// The notes an answer's manoeuvre gives, in the language for the side of the road.

#include "answer/manoeuvre_notes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/manoeuvre_figures.h"

namespace answer {
namespace {

std::vector<std::string> notesOf(const Texts& texts, const char* gap, wording::Language language) {
    Answer answer = answerFor(texts, ",");
    if (*gap) answer.gap = readGap(gap, ",");
    return manoeuvreNotes(answer, manoeuvreFigures(answer), language);
}

NotesApart notesApartOf(const Texts& texts, const char* gap, wording::Kerb kerb) {
    Answer answer = answerFor(texts, ",");
    answer.gap = readGap(gap, ",");
    return manoeuvreNotesApart(answer, manoeuvreFigures(answer), wording::Language::English, kerb);
}

const Texts kTypical{"4500", "1800", "2700", "5500", "500"};

// The side shows where the front car is named and in the steering; the figures are the same.
TEST(ManoeuvreNotes, OnTheLeftNameTheCarOnTheLeftAndSteerTheOtherWay) {
    const NotesApart right = notesApartOf(kTypical, "6500", wording::Kerb::Right);
    const NotesApart left = notesApartOf(kTypical, "6500", wording::Kerb::Left);
    ASSERT_EQ(left.warnings.size(), 4U);
    ASSERT_EQ(right.warnings.size(), left.warnings.size());
    EXPECT_EQ(left.gap, "Fits in one move: stop with your rear 934 mm behind the rear of the car on your left – 42 mm "
                        "remain in front and behind.");
    EXPECT_EQ(left.warnings[3], "Turning exactly 45 degrees, you end 20 mm from the kerb and touch the car on your "
                                "left by 8 mm while counter-steering: stop 8 mm further back than the guide says.");
    EXPECT_EQ(left.steering, "Steering wheel: straight, then fully to the left, then fully to the right.");
    for (const std::size_t same : {0U, 1U, 2U}) EXPECT_EQ(left.warnings[same], right.warnings[same]);
}

// parkcalc's notes, in one list: the gap's, the warnings, the steering's, for the right.
TEST(ManoeuvreNotes, InOneListForTheRight) {
    const NotesApart apart = notesApartOf(kTypical, "6500", wording::Kerb::Right);
    std::vector<std::string> expected{*apart.gap};
    expected.insert(expected.end(), apart.warnings.begin(), apart.warnings.end());
    expected.push_back(*apart.steering);
    EXPECT_EQ(notesOf(kTypical, "6500", wording::Language::English), expected);
    EXPECT_EQ(expected.back(), "Steering wheel: straight, then fully to the right, then fully to the left.");
}

// Without a gap no line about one; a failed run none at all.
TEST(ManoeuvreNotes, WithoutAGapOrAfterAFailure) {
    const auto withoutGap = notesOf(kTypical, "", wording::Language::German);
    ASSERT_EQ(withoutGap.size(), 5U);
    EXPECT_EQ(withoutGap[0], "Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.");
    EXPECT_TRUE(notesOf({"4500", "x", "2700", "5500", "500"}, "6500", wording::Language::German).empty());
    const auto unreadGap = notesOf(kTypical, "x", wording::Language::German);
    EXPECT_EQ(unreadGap, withoutGap) << "a gap that is not a length has no line";
}

}  // namespace
}  // namespace answer
