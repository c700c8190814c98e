/*
 * Pins the exact wording that DrawingWords and phaseCaptions produce, by comparing whole strings
 * for German and English and for a kerb on either side. Labels that do not mention a side go
 * through labelsOf, which gathers them in one list, so that a single comparison covers them and
 * the two kerbs can be compared with each other. Wording that does name a side is tested by tables
 * with one row per language and kerb. The expected texts are literals, so any change of wording,
 * spacing or number format has to be made here too.
 */
#include "wording/drawing.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wording {
namespace {

// The labels that do not depend on the side of the road.
std::vector<std::string> labelsOf(const DrawingWords& w) {
    // The short key comes in two pieces, the path's colour and the arrows' meaning. They are
    // unpacked here so that each gets its own place in the list.
    const auto [path, arrows] = w.shortPathKey();
    // The order here is the order of the expected lists below, so a new label goes into the same
    // position in all of them. Of steps() only entry [1] is taken, because entry [0] names the car
    // on the kerb's side and would make the two kerbs differ.
    return {w.title(),     w.description(6415), w.rearCar(),  w.ownCar(),  w.kerb(),
            w.space(6415), w.offset(891, Side::Behind), w.offset(352, Side::Ahead), w.angle(45), w.gap(500),
            w.gap(12.25),  w.metres(2),         w.metres(0.5), w.steps(891, Side::Behind, 45)[1], w.pathKey(),
            path,          arrows,              w.shortFrontCar(), w.shortRearCar(), w.shortGap(500),
            w.shortGap(12.25)};
}

TEST(DrawingWords, EveryLabelInEachLanguage) {
    // 12.25 is exact in binary and lies midway between 12.2 and 12.3, so the expected "12,2" also
    // fixes how a tie is rounded: rounding halves up would give "12,3". Whole values carry no
    // decimals, as in "500 mm" and "2 m".
    EXPECT_EQ(labelsOf(DrawingWords(Language::German, Kerb::Right)),
              (std::vector<std::string>{"Rückwärts einparken", "Einparken: Parklücke mindestens 6415 mm",
                                        "Fahrzeug hinter der Lücke", "Ihr Auto", "Bordstein",
                                        "Parklücke mindestens 6415 mm", "891 mm hinter", "352 mm vor", "45°",
                                        "Abstand 500 mm", "Abstand 12,2 mm", "2 m", "0,5 m",
                                        "2 nach 45° gegenlenken  ·  3 parallel in der Lücke",
                                        "rot: Weg der Hinterachsmitte, Pfeile in Fahrtrichtung",
                                        "rot: Weg der Hinterachsmitte", "Pfeile: Fahrtrichtung", "Fahrzeug vorn",
                                        "Fahrzeug hinten", "500 mm", "12,2 mm"}));
    // The same calls with the same numbers, now with a decimal point: 12.25 gives "12.2 mm" and
    // 0.5 gives "0.5 m".
    EXPECT_EQ(labelsOf(DrawingWords(Language::English, Kerb::Right)),
              (std::vector<std::string>{"Reversing into the space", "Parking: a space of at least 6415 mm",
                                        "car behind the space", "your car", "kerb", "space at least 6415 mm",
                                        "891 mm behind", "352 mm ahead", "45°", "distance 500 mm", "distance 12.2 mm", "2 m",
                                        "0.5 m", "2 counter-steer once turned by 45°  ·  3 parallel in the space",
                                        "red: the path of the middle of the rear axle, arrows in the direction of "
                                        "travel",
                                        "red: path of the rear axle's middle", "arrows: direction of travel",
                                        "car in front", "car behind", "500 mm", "12.2 mm"}));
    // The literals above cover only the right-hand kerb. Equality with it carries them over to the
    // left, and fails as soon as one of these labels starts to depend on the kerb.
    for (const Language language : {Language::German, Language::English}) {
        EXPECT_EQ(labelsOf(DrawingWords(language, Kerb::Left)), labelsOf(DrawingWords(language, Kerb::Right)));
    }
}

// The car one stops beside is on the kerb's side; so is the first step's.
TEST(DrawingWords, TheKerbNamesTheSideOfTheCarInFront) {
    struct Case {
        Language language;
        Kerb kerb;
        std::string frontCar, firstStep;
    };
    // The bindings take the fields by position, so their order must follow the declaration in
    // Case. Swapping frontCar and firstStep would still compile, as both are strings.
    for (const auto& [language, kerb, frontCar, firstStep] : std::vector<Case>{
             {Language::German, Kerb::Right, "Fahrzeug rechts von Ihnen",
              "1 Start: Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen"},
             {Language::German, Kerb::Left, "Fahrzeug links von Ihnen",
              "1 Start: Ihr Heck 891 mm hinter dem Heck des Fahrzeugs links von Ihnen"},
             {Language::English, Kerb::Right, "car on your right",
              "1 start: your rear 891 mm behind the rear of the car on your right"},
             {Language::English, Kerb::Left, "car on your left",
              "1 start: your rear 891 mm behind the rear of the car on your left"},
         }) {
        const DrawingWords words(language, kerb);
        EXPECT_EQ(words.frontCar(), frontCar);
        // Entry [0] is the step that labelsOf leaves out.
        EXPECT_EQ(words.steps(891, Side::Behind, 45)[0], firstStep);
    }
}

// The marks of the clearances; the front car's corner names the car by the kerb's side.
TEST(DrawingWords, TheClearancesMarks) {
    struct Case {
        Language language;
        Kerb kerb;
        // contact is the text when a safety distance that avoids the contact is given,
        // contactWithoutCure the text when there is none.
        std::string laneWidth, overKerb, contact, contactWithoutCure;
    };
    for (const auto& [language, kerb, laneWidth, overKerb, contact, contactWithoutCure] : std::vector<Case>{
             {Language::German, Kerb::Right, "Fahrbahn 2967 mm", "278 mm über Bordstein",
              "Hier stößt Ihr Auto beim vollen Einschlagen an das Fahrzeug rechts von Ihnen; ab 27 mm "
              "Sicherheitsabstand nicht mehr.",
              "Hier stößt Ihr Auto beim vollen Einschlagen an das Fahrzeug rechts von Ihnen."},
             {Language::German, Kerb::Left, "Fahrbahn 2967 mm", "278 mm über Bordstein",
              "Hier stößt Ihr Auto beim vollen Einschlagen an das Fahrzeug links von Ihnen; ab 27 mm "
              "Sicherheitsabstand nicht mehr.",
              "Hier stößt Ihr Auto beim vollen Einschlagen an das Fahrzeug links von Ihnen."},
             {Language::English, Kerb::Right, "road width 2967 mm", "278 mm over the kerb",
              "Here your car comes down on the car on your right at full lock; a safety distance of 27 mm clears it.",
              "Here your car comes down on the car on your right at full lock."},
             {Language::English, Kerb::Left, "road width 2967 mm", "278 mm over the kerb",
              "Here your car comes down on the car on your left at full lock; a safety distance of 27 mm clears it.",
              "Here your car comes down on the car on your left at full lock."},
         }) {
        const DrawingWords words(language, kerb);
        EXPECT_EQ(words.laneWidth(2967), laneWidth);
        EXPECT_EQ(words.overKerb(278), overKerb);
        EXPECT_EQ(words.frontCarContact(27), contact);
        // Without a distance the sentence ends after the contact itself: the clause with "27 mm"
        // disappears, including its semicolon, and the final period stays.
        EXPECT_EQ(words.frontCarContact(std::nullopt), contactWithoutCure);
    }
}

// The distance stays positive on both sides, and only the word tells the direction. English needs
// "ahead of" before the noun here, while the bare offset label says "352 mm ahead".
TEST(DrawingWords, StepsSayAheadOfWhereTheStartIsAhead) {
    EXPECT_EQ(DrawingWords(Language::English, Kerb::Right).steps(352, Side::Ahead, 40)[0],
              "1 start: your rear 352 mm ahead of the rear of the car on your right");
    EXPECT_EQ(DrawingWords(Language::German, Kerb::Right).steps(352, Side::Ahead, 40)[0],
              "1 Start: Ihr Heck 352 mm vor dem Heck des Fahrzeugs rechts von Ihnen");
}

// The four rows are not all eight combinations, but each pairing of language with kerb, language
// with side and kerb with side occurs once. Dropping a row would leave three such pairings
// untested.
TEST(PhaseCaptions, EachLanguageKerbAndSide) {
    struct PhaseCase {
        Language language;
        Kerb kerb;
        Side side;
        // One caption per phase, in driving order: straight, first full lock, opposite lock.
        std::array<std::string, 3> expected;
    };
    for (const auto& [language, kerb, side, expected] : std::vector<PhaseCase>{
             {Language::German, Kerb::Right, Side::Behind,
              {"1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht",
               "2 Lenkrad ganz nach rechts: zurücksetzen, bis sich Ihr Auto um 45 Grad gedreht hat",
               "3 Lenkrad ganz nach links: zurücksetzen, bis Ihr Auto parallel zur Straße steht"}},
             {Language::German, Kerb::Left, Side::Ahead,
              {"1 Lenkrad gerade: fahren, bis Ihr Heck 891 mm vor dem Heck des Fahrzeugs links von Ihnen steht",
               "2 Lenkrad ganz nach links: zurücksetzen, bis sich Ihr Auto um 45 Grad gedreht hat",
               "3 Lenkrad ganz nach rechts: zurücksetzen, bis Ihr Auto parallel zur Straße steht"}},
             {Language::English, Kerb::Right, Side::Ahead,
              {"1 Steering wheel straight: drive on until your rear is 891 mm ahead of the rear of the car on your right",
               "2 Steering wheel all the way to the right: reverse until your car has turned by 45 degrees",
               "3 Steering wheel all the way to the left: reverse until your car is parallel to the road"}},
             {Language::English, Kerb::Left, Side::Behind,
              {"1 Steering wheel straight: drive on until your rear is 891 mm behind the rear of the car on your left",
               "2 Steering wheel all the way to the left: reverse until your car has turned by 45 degrees",
               "3 Steering wheel all the way to the right: reverse until your car is parallel to the road"}},
         }) {
        // Reversing into a space on the right: full lock to the right, then to the left; mirrored on the left.
        const std::array<Steering, 3> steering =
            kerb == Kerb::Right ? std::array{Steering::Straight, Steering::Right, Steering::Left}
                                : std::array{Steering::Straight, Steering::Left, Steering::Right};
        // Steering and kerb are separate arguments, so they have to describe the same side. With
        // the kerb on the left, caption 1 names the car on the left and caption 2 turns the wheel
        // to the left.
        EXPECT_EQ(phaseCaptions(891, side, 45, steering, language, kerb), expected);
    }
}

}  // namespace
}  // namespace wording
