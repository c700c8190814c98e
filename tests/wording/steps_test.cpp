// The step mode's sentences in the car, and the page's starting values: each written
// out in full, for each language and side of the road.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wording/presets.h"
#include "wording/steps.h"

namespace wording {
namespace {

// Pins the step mode's wording: the instruction for a step on the screen and aloud, the steering
// and prompt texts, the dial's angles, the notes and the captions for the starting values. The
// tests share two sets of figures and short names for language, kerb and steering, and hand tables
// of actual and expected text to one comparing helper. Numbers are part of the wording here, so
// the tables also fix how a value is cut, rounded, signed and given its decimal separator.
constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;
// Kerb and steering are separate arguments and nothing in a call ties them together. The rows keep
// them consistent: full lock goes towards the kerb, counter-steering away from it, so a right-hand
// kerb goes with kToRight in FullLock and kToLeft in CounterSteer.
constexpr auto kRight = Kerb::Right;
constexpr auto kLeft = Kerb::Left;
constexpr auto kStraight = Steering::Straight;
constexpr auto kToRight = Steering::Right;
constexpr auto kToLeft = Steering::Left;
// The distance is in whole millimetres and the angle in tenths of a degree: 891 is read out as 891
// mm and 452 as 45.2 degrees. Approach shows the distance and the side, FullLock the angle,
// CounterSteer none of them.
const StepFigures kTypical{891, Side::Behind, 452};
// The other side of the reference car, so that "vor" and "ahead of" are covered as well as
// "hinter" and "behind". The distance stays positive; Side alone carries the direction.
const StepFigures kAhead{352, Side::Ahead, 407};

// Both members are strings, so swapping them in a row still compiles and passes; only the failure
// report would name the wrong one. Keep the call first and the literal second.
struct Sentence {
    std::string sentence;
    std::string expected;
};

// The caller's table is complete before this runs, so a throwing call fails its test without any
// comparison. A mismatch lets the loop go on, but it is reported at this line and not at the row,
// so find the row by the printed text.
void expectEach(const std::vector<Sentence>& cases) {
    for (const auto& [sentence, expected] : cases) EXPECT_EQ(sentence, expected);
}

// The angle has its tenths, which the guide's whole degrees leave out; the car one
// stops beside is on the kerb's side.
TEST(Steps, EachStepOnTheScreen) {
    using enum Step;
    expectEach({
        {stepText(Approach, kTypical, kStraight, kDe, kRight),
         "Fahren Sie gerade, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht, und halten Sie "
         "dort an."},
        {stepText(Approach, kAhead, kStraight, kDe, kLeft),
         "Fahren Sie gerade, bis Ihr Heck 352 mm vor dem Heck des Fahrzeugs links von Ihnen steht, und halten Sie dort "
         "an."},
        {stepText(Approach, kTypical, kStraight, kEn, kLeft),
         "Drive straight on until your rear is 891 mm behind the rear of the car on your left, and stop there."},
        {stepText(Approach, kAhead, kStraight, kEn, kRight),
         "Drive straight on until your rear is 352 mm ahead of the rear of the car on your right, and stop there."},
        {stepText(FullLock, kTypical, kToRight, kDe, kRight),
         "Schlagen Sie ganz nach rechts ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht hat."},
        {stepText(FullLock, kAhead, kToLeft, kDe, kLeft),
         "Schlagen Sie ganz nach links ein und setzen Sie zurück, bis sich Ihr Auto um 40,7 Grad gedreht hat."},
        {stepText(FullLock, kTypical, kToLeft, kEn, kLeft),
         "Turn the wheel all the way to the left and reverse until your car has turned by 45.2 degrees."},
        {stepText(CounterSteer, kTypical, kToLeft, kDe, kRight),
         "Schlagen Sie ganz nach links ein und setzen Sie weiter zurück, bis Ihr Auto parallel zur Straße steht; dann "
         "halten Sie an."},
        {stepText(CounterSteer, kTypical, kToRight, kEn, kLeft),
         "Turn the wheel all the way to the right and keep reversing until your car is parallel to the road; then "
         "stop."},
    });
}

// Speech differs from the screen text in two ways: the step number comes first, as "Schritt 1: ",
// and "mm" becomes "Millimeter" or "millimetres". Degrees are a word on the screen already, so
// steps 2 and 3 gain only the number.
TEST(Steps, EachStepAloudWithItsNumberAndUnitsInWords) {
    using enum Step;
    expectEach({
        {spokenStep(Approach, kTypical, kStraight, kDe, kRight),
         "Schritt 1: Fahren Sie gerade, bis Ihr Heck 891 Millimeter hinter dem Heck des Fahrzeugs rechts von Ihnen "
         "steht, und halten Sie dort an."},
        {spokenStep(Approach, kAhead, kStraight, kEn, kLeft),
         "Step 1: Drive straight on until your rear is 352 millimetres ahead of the rear of the car on your left, and "
         "stop there."},
        {spokenStep(FullLock, kTypical, kToLeft, kDe, kLeft),
         "Schritt 2: Schlagen Sie ganz nach links ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht "
         "hat."},
        {spokenStep(FullLock, kTypical, kToRight, kEn, kRight),
         "Step 2: Turn the wheel all the way to the right and reverse until your car has turned by 45.2 degrees."},
        {spokenStep(CounterSteer, kTypical, kToLeft, kEn, kRight),
         "Step 3: Turn the wheel all the way to the left and keep reversing until your car is parallel to the road; "
         "then stop."},
    });
}

// The words without a figure: the steering wheel, the titles and the prompts of the
// counted turn.
TEST(Steps, TheSteeringTheTitlesAndThePrompts) {
    using enum Prompt;
    // The spoken prompt joins the button text and the steering text: "Full lock now" and "Steering
    // wheel all the way to the left" become one sentence, with the second part lower-cased in
    // English but "Lenkrad" left as it is. StraightStop adds no steering, only a full stop. The
    // wrong-way warning tells the driver to reverse in FullLock but not in CounterSteer.
    expectEach({
        {steering(kStraight, kDe), "Lenkrad gerade"},
        {steering(kStraight, kEn), "Steering wheel straight"},
        {steering(kToRight, kDe), "Lenkrad ganz nach rechts"},
        {steering(kToLeft, kDe), "Lenkrad ganz nach links"},
        {steering(kToRight, kEn), "Steering wheel all the way to the right"},
        {steering(kToLeft, kEn), "Steering wheel all the way to the left"},
        {stepTitle(Step::Approach, kDe), "Schritt 1 von 3"},
        {stepTitle(Step::FullLock, kEn), "Step 2 of 3"},
        {stepTitle(Step::CounterSteer, kDe), "Schritt 3 von 3"},
        {prompt(TurnNow, kDe), "Jetzt einschlagen"},
        {prompt(CounterSteerNow, kDe), "Jetzt gegenlenken"},
        {prompt(StraightStop, kDe), "Gerade – anhalten"},
        {prompt(TurnNow, kEn), "Full lock now"},
        {prompt(CounterSteerNow, kEn), "Counter-steer now"},
        {prompt(StraightStop, kEn), "Straight – stop"},
        {spokenPrompt(TurnNow, kToRight, kDe), "Jetzt einschlagen: Lenkrad ganz nach rechts."},
        {spokenPrompt(TurnNow, kToLeft, kEn), "Full lock now: steering wheel all the way to the left."},
        {spokenPrompt(CounterSteerNow, kToLeft, kDe), "Jetzt gegenlenken: Lenkrad ganz nach links."},
        {spokenPrompt(CounterSteerNow, kToRight, kDe), "Jetzt gegenlenken: Lenkrad ganz nach rechts."},
        {spokenPrompt(CounterSteerNow, kToLeft, kEn), "Counter-steer now: steering wheel all the way to the left."},
        {spokenPrompt(StraightStop, kStraight, kDe), "Gerade – anhalten."},
        {spokenPrompt(StraightStop, kStraight, kEn), "Straight – stop."},
        {wrongWay(Step::FullLock, kToRight, kDe), "Falsche Richtung: Lenkrad ganz nach rechts und rückwärts fahren!"},
        {wrongWay(Step::FullLock, kToLeft, kEn), "Wrong way: steering wheel all the way to the left, and reverse!"},
        {wrongWay(Step::CounterSteer, kToLeft, kDe), "Falsche Richtung: Lenkrad ganz nach links!"},
        {wrongWay(Step::CounterSteer, kToRight, kEn), "Wrong way: steering wheel all the way to the right!"},
    });
    // Approach is driven straight on, so there is no turn that could go the wrong way, and asking
    // for the warning is a caller's error rather than an empty text.
    EXPECT_THROW(wrongWay(Step::Approach, kStraight, kDe), std::invalid_argument);
}

// A count cut to tenths towards zero, as the guide cuts its degrees: it never shows the
// target before reaching it, and no "-0,0" a hair below straight. The drift rounded,
// whichever way it went.
TEST(Steps, TheDialsAngles) {
    // 45.3 is the delicate row: the nearest double lies just below it, so a plain cut of the exact
    // value would show 45.2. -1.25 gives -1.2, where rounding down would give -1.3. CounterSteer
    // ignores the 452 passed in, as its target is straight. For the drift, 0.4999999999999999
    // gives 0.5 where a cut would give 0.4, and -0.59 gives 0.6 without its sign. Decimals are not
    // fixed there: -0.04 reads 0.0, but 1 reads 1.
    expectEach({
        {degrees(45.2111397789680539289, kDe), "45,2°"},
        {degrees(45.29, kEn), "45.2°"},
        {degrees(45.3, kDe), "45,3°"},
        {degrees(0, kDe), "0,0°"},
        {degrees(-0.09, kDe), "0,0°"},
        {degrees(-0.1, kEn), "-0.1°"},
        {degrees(-1.25, kDe), "-1,2°"},
        {degrees(123.99, kEn), "123.9°"},
        {dialTarget(Step::FullLock, 452, kDe), "Ziel 45,2°"},
        {dialTarget(Step::FullLock, 407, kEn), "target 40.7°"},
        {dialTarget(Step::CounterSteer, 452, kDe), "Ziel 0,0° (gerade)"},
        {dialTarget(Step::CounterSteer, 452, kEn), "target 0.0° (straight)"},
        {driftBalanced(0.5, kDe), "Drift des Sensors ausgeglichen: 0,5°/s."},
        {driftBalanced(0.4999999999999999, kDe), "Drift des Sensors ausgeglichen: 0,5°/s."},
        {driftBalanced(-0.59, kDe), "Drift des Sensors ausgeglichen: 0,6°/s."},
        {driftBalanced(-0.04, kEn), "Sensor drift balanced out: 0.0°/s."},
        {driftBalanced(1, kEn), "Sensor drift balanced out: 1°/s."},
    });
}

TEST(Steps, TheNotesAboutTheCountTheScreenAndTheVoice) {
    using enum CarNote;
    // HoldStill quotes the button's label, so its words must stay the same as those prompt() gives
    // for TurnNow, or the driver looks for a button that is not there. The notes for a missing,
    // refused, unreliable or interrupted count send the driver on by eye; Uncalibrated does not,
    // because that count goes on and may only be a few degrees off.
    expectEach({
        {carNote(HoldStill, kDe),
         "Legen Sie das Handy fest ab und tippen Sie „Jetzt einschlagen“, wenn das Auto steht: Das Handy zählt dann "
         "die Drehung."},
        {carNote(HoldStill, kEn),
         "Put the phone down firmly and tap \"Full lock now\" while the car stands: the phone then counts the turn."},
        {carNote(NoSensor, kDe), "Kein Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter."},
        {carNote(NoSensor, kEn), "No rotation sensor: judge the angle by eye and tap on."},
        {carNote(NoPermission, kDe),
         "Kein Zugriff auf den Drehsensor: Schätzen Sie den Winkel nach Sicht und tippen Sie weiter."},
        {carNote(NoPermission, kEn), "No access to the rotation sensor: judge the angle by eye and tap on."},
        {carNote(Unreliable, kDe),
         "Zählung unzuverlässig: Das Handy hat sich bewegt. Schätzen Sie den Winkel nach Sicht und tippen Sie weiter."},
        {carNote(Unreliable, kEn), "Count unreliable: the phone moved. Judge the angle by eye and tap on."},
        {carNote(Interrupted, kDe),
         "Zählung unterbrochen, während die Seite verdeckt war: Schätzen Sie den Winkel nach Sicht und tippen Sie "
         "weiter."},
        {carNote(Interrupted, kEn), "Count interrupted while the page was hidden: judge the angle by eye and tap on."},
        {carNote(Uncalibrated, kDe),
         "Nicht abgeglichen, weil das Auto vor dem Einschlagen nicht still stand: Die Zählung kann um einige Grad "
         "abweichen."},
        {carNote(Uncalibrated, kEn),
         "Not balanced, as the car did not stand still before full lock: the count may be off by a few degrees."},
        {carNote(NoWakeLock, kDe), "Der Bildschirm kann sich abschalten: Dieser Browser kann ihn nicht anlassen."},
        {carNote(NoWakeLock, kEn), "The screen may switch off: this browser cannot keep it on."},
        {carNote(NoVoice, kDe),
         "Keine deutsche Stimme installiert: Die Ansagen bleiben stumm, alles steht auf dem Bildschirm."},
        {carNote(NoVoice, kEn), "No English voice installed: the prompts stay silent; everything is on the screen."},
    });
}

TEST(Presets, TheTypicalCarsCaptionAndThePresetDistance) {
    // The captions are not literal translations: the German one names the registration paper's
    // part directly, while the English one says that the part and field numbers apply in Germany.
    // The preset's figure comes from the argument, in millimetres, and the sentence adds the unit.
    expectEach({
        {typicalCarsCaption(kDe),
         "Typische Werte der Klasse, kein bestimmtes Modell: Prüfen Sie sie an den Papieren Ihres Autos. Länge und "
         "Breite stehen in der Zulassungsbescheinigung Teil I (Felder 18 und 19), Radstand und Wendekreis im "
         "Datenblatt."},
        {typicalCarsCaption(kEn),
         "Typical values of the class, not a particular model: check them against your car's papers. Length and width "
         "are in the registration certificate (in Germany Part I, fields 18 and 19), wheelbase and turning circle in "
         "the spec sheet."},
        {presetDistance(500, kDe), "Voreingestellt: 500 mm, ein üblicher Abstand. Ändern Sie ihn nach Bedarf."},
        {presetDistance(500, kEn), "Preset: 500 mm, a usual distance. Change it as you need."},
    });
}

}  // namespace
}  // namespace wording
