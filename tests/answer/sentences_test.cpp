// The page's sentences for a click: the guide's lines in German for the right are the
// core's own, and the other languages and sides follow the same figures.

#include "answer/sentences.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/answer.h"
#include "expected_texts.h"
#include "generated_texts.h"

namespace answer {
namespace {

using wording::Kerb;
using wording::Turning;

constexpr auto kDe = wording::Language::German;
constexpr auto kEn = wording::Language::English;
const Texts kTypical{"4500", "1800", "2700", "5500", "500"};

std::vector<std::string> linesOf(const Answer& answer) { return {answer.lines.begin(), answer.lines.end()}; }

// Every path, every place a run can fail, texts that are no numbers: the lines the
// page would show in German for the right are those the core emitted, and each other
// language and side has as many.
TEST(Sentences, GermanForTheRightAreTheCoresLines) {
    calc::testing::Random random(0x576F7264);
    for (std::int64_t i = 0; i < 20000; ++i) {
        const auto record = calc::testing::batchRecordTexts(random, i);
        const Texts texts{record[0], record[1], record[2], record[3], record[4]};
        const Answer answer = answerFor(texts, ",");
        const std::vector<std::string> lines = linesOf(answer);
        ASSERT_EQ(sentencesFor(answer, texts, ",", Turning::Radius, "", kDe, Kerb::Right).lines, lines) << i;
        for (const Kerb kerb : {Kerb::Right, Kerb::Left}) {
            EXPECT_EQ(sentencesFor(answer, texts, ",", Turning::Radius, "", kEn, kerb).lines.size(), lines.size()) << i;
        }
    }
}

TEST(Sentences, TheTypicalCarInEnglishOnTheLeft) {
    const Sentences said = sentencesFor(answerFor(kTypical, ","), kTypical, ",", Turning::Radius, "7000", kEn, Kerb::Left);
    EXPECT_EQ(said.lines,
              (expected::Lines{"The space must be at least 6415 mm long.", "",
                               "Drive straight on until your rear is 891 mm behind the rear of the car on your left.", "",
                               "Turn the steering wheel as far as it goes and reverse until your car has turned by 45 "
                               "degrees.",
                               "",
                               "Turn the steering wheel as far as it goes the other way and keep going until your car "
                               "is parallel to the road again."}));
    EXPECT_EQ(said.phases,
              (std::vector<std::string>{
                  "1 Steering wheel straight: drive on until your rear is 891 mm behind the rear of the car on your left",
                  "2 Steering wheel all the way to the left: reverse until your car has turned by 45 degrees",
                  "3 Steering wheel all the way to the right: reverse until your car is parallel to the road"}));
    EXPECT_EQ(said.failure, std::nullopt);
    ASSERT_TRUE(said.fit);
    EXPECT_EQ(said.fit->line, "Fits in one move: stop with your rear 1184 mm behind the rear of the car on your left – "
                              "292 mm remain in front and behind.");
    EXPECT_EQ(said.warnings,
              (std::vector<std::string>{
                  "Beside the parked cars the manoeuvre needs 3009 mm of road width.",
                  "Your car reaches up to 327 mm beyond the kerb while parking: mind posts, walls and high kerbs.",
                  "Exactly the angle is 45.2 degrees; the guide gives 45.",
                  "Turning exactly 45 degrees, you end 20 mm from the kerb and touch the car on your left by 8 mm while "
                  "counter-steering: stop 8 mm further back than the guide says."}));
}

// The warnings as parkcalc's notes give them, without the gap's line, which is the fit
// line, and the steering's, which each phase tells: for a first arc that comes down on
// the front car, an angle beyond a quarter turn, a run without figures, or none for a
// failed run.
TEST(Sentences, WarningsWhenTheyApply) {
    struct Case {
        Texts texts;
        std::vector<std::string> warnings;
    };
    for (const auto& [texts, warnings] : std::vector<Case>{
             {{"4500", "1800", "2700", "5500", "0"},
              {"Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug rechts von Ihnen; es "
               "braucht einen Sicherheitsabstand von mindestens 27 mm.",
               "Neben den parkenden Fahrzeugen braucht das Einparken 2509 mm Fahrbahnbreite.",
               "Ihr Auto ragt beim Einparken bis zu 327 mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe "
               "Bordsteine.",
               "Genau sind es 39,7 Grad; die Anleitung nennt 39.",
               "Wer genau 39 Grad dreht, steht am Ende 65 mm vom Bordstein entfernt und streift beim Gegenlenken das "
               "Fahrzeug rechts von Ihnen um 37 mm: Halten Sie dafür 37 mm weiter hinten, als die Anleitung sagt."}},
             {{"4500", "1800", "2700", "3300", "500"},
              {"Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug."}},
             {{"4500", "1800", "2700", "-5500", "500"}, {"Für diese Maße gibt es keine Zahlen zum Einparken und zur Lücke."}},
             {{"4500", "1800", "2700", "2e9", "2e9"}, {}},
             // The manoeuvre of a car in metres is no driver's.
             {{"4,284", "1,789", "2,636", "5,450", "0,5"}, {}},
             {{"4500", "1800", "2700", "5500", "0,5"}, {}},
         }) {
        const Sentences said = sentencesFor(answerFor(texts, ","), texts, ",", Turning::Radius, "", kDe, Kerb::Right);
        EXPECT_EQ(said.warnings, warnings) << texts[3] << " " << texts[4];
    }
}

TEST(Sentences, TheCoresGermanOnTheLeftSaysLinks) {
    const Sentences said = sentencesFor(answerFor(kTypical, ","), kTypical, ",", Turning::Radius, "", kDe, Kerb::Left);
    expected::Lines lines = expected::kTypicalCar;
    lines[2] = "Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs links von Ihnen "
               "steht.";
    EXPECT_EQ(said.lines, lines);
    EXPECT_EQ(said.phases[0],
              "1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs links von Ihnen steht");
    EXPECT_EQ(said.fit, std::nullopt) << "no gap given";
}

// Phases belong to a guide that finished on the normal path; "Passt es?" answers
// every click whose texts were read, with no verdict where they make no car or guide.
TEST(Sentences, PhasesOnlyForAFinishedNormalGuide) {
    struct Case {
        Texts texts;
        std::size_t lines;
        bool failure;
        std::optional<FitVerdict> fit;
    };
    for (const auto& [texts, lines, failure, fit] : std::vector<Case>{
             {{"4500", "1800", "2700", "-5500", "500"}, 1, false, FitVerdict::NoVerdict},    // the error line alone
             {{"4500", "-1000", "-2000", "-2000", "2000"}, 5, false, FitVerdict::NoVerdict},  // the half-width path
             {{"4500", "1800", "2700", "2e9", "2e9"}, 2, true, FitVerdict::NoVerdict},         // fails after the space
             {{"4500", "abc", "2700", "5500", "500"}, 0, true, std::nullopt},                  // not read
         }) {
        const Sentences said = sentencesFor(answerFor(texts, ","), texts, ",", Turning::Radius, "7000", kDe, Kerb::Right);
        EXPECT_EQ(said.lines.size(), lines) << texts[1];
        EXPECT_EQ(said.failure.has_value(), failure) << texts[1];
        EXPECT_EQ(said.phases, std::vector<std::string>{}) << texts[1];
        EXPECT_EQ(said.fit ? std::optional(said.fit->verdict) : std::nullopt, fit) << texts[1];
    }
}

// The hints in the page's language, the gap's among them; negative values that the
// failure tells of are not told again.
TEST(Sentences, HintsOnePerCause) {
    struct Case {
        Texts texts;
        std::string gap;
        wording::Language language;
        std::vector<std::string> hints;
    };
    for (const auto& [texts, gap, language, hints] : std::vector<Case>{
             {kTypical, "", kDe, {}},
             {kTypical, "6,0", kDe,
              {"Parklücke sieht nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm)."}},
             {{"4,284", "1,789", "2,636", "5,450", "0,5"}, "", kEn,
              {"Length, width, wheelbase, turning radius and safety distance look like metres: the page computes "
               "in millimetres (4.5 m = 4500 mm)."}},
             {{"4500", "-1800", "2700", "5500", "500"}, "", kDe, {}},
             {{"-3000", "1800", "2700", "5500", "500"}, "", kDe, {"Negativ: Länge. Die Maße eines Autos sind positiv."}},
             {{"4500", "abc", "2700", "5500", "500"}, "6,0", kDe, {}},
         }) {
        const Sentences said = sentencesFor(answerFor(texts, ","), texts, ",", Turning::Radius, gap, language, Kerb::Left);
        EXPECT_EQ(said.hints, hints) << texts[0] << " " << texts[1];
    }
}

TEST(Sentences, ATurningCircleNamedAsSuch) {
    const Texts texts{"4500", "1800", "2700", "5200", "500"};
    const Answer answer = answerForAdjusted(texts, ",", [](calc::ParkingInputs& inputs) { inputs.R /= 2; });
    const Sentences said = sentencesFor(answer, texts, ",", Turning::Circle, "", kEn, Kerb::Right);
    ASSERT_TRUE(said.failure);
    EXPECT_EQ(said.failure->text, "The turning circle must be larger than twice the wheelbase.");
}

}  // namespace
}  // namespace answer
