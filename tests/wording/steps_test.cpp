// The step mode's sentences in the car, and the page's starting values: each written
// out in full, for each language and side of the road.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wording/numbers.h"
#include "wording/presets.h"
#include "wording/steps.h"

namespace wording {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;
constexpr auto kRight = Kerb::Right;
constexpr auto kLeft = Kerb::Left;
const StepFigures kTypical{891, Side::Behind, 45.2111397789680539289};
const StepFigures kAhead{352, Side::Ahead, 40.06};

struct Sentence {
    std::string sentence;
    std::string expected;
};

void expectEach(const std::vector<Sentence>& cases) {
    for (const auto& [sentence, expected] : cases) EXPECT_EQ(sentence, expected);
}

// At full lock the wheel goes towards the kerb, counter-steering the other way.
TEST(Steps, TheSteeringWheelOfEachPhaseForEachKerb) {
    using enum Phase;
    expectEach({
        {steering(Approach, kDe, kRight), "Lenkrad gerade"},
        {steering(Approach, kEn, kLeft), "Steering wheel straight"},
        {steering(FullLock, kDe, kRight), "Lenkrad ganz nach rechts"},
        {steering(FullLock, kDe, kLeft), "Lenkrad ganz nach links"},
        {steering(FullLock, kEn, kRight), "Steering wheel all the way to the right"},
        {steering(FullLock, kEn, kLeft), "Steering wheel all the way to the left"},
        {steering(CounterSteer, kDe, kRight), "Lenkrad ganz nach links"},
        {steering(CounterSteer, kDe, kLeft), "Lenkrad ganz nach rechts"},
        {steering(CounterSteer, kEn, kRight), "Steering wheel all the way to the left"},
        {steering(CounterSteer, kEn, kLeft), "Steering wheel all the way to the right"},
        {stepTitle(Approach, kDe), "Schritt 1 von 3"},
        {stepTitle(FullLock, kEn), "Step 2 of 3"},
        {stepTitle(CounterSteer, kDe), "Schritt 3 von 3"},
    });
}

// The angle is the exact one with one decimal, not the guide's truncated 45.
TEST(Steps, EachStepOnTheScreen) {
    using enum Phase;
    expectEach({
        {stepText(Approach, kTypical, kDe, kRight),
         "Fahren Sie gerade, bis Ihr Heck 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht, und halten Sie "
         "dort an."},
        {stepText(Approach, kAhead, kDe, kLeft),
         "Fahren Sie gerade, bis Ihr Heck 352 mm vor dem Heck des Fahrzeugs links von Ihnen steht, und halten Sie dort "
         "an."},
        {stepText(Approach, kTypical, kEn, kLeft),
         "Drive straight on until your rear is 891 mm behind the rear of the car on your left, and stop there."},
        {stepText(Approach, kAhead, kEn, kRight),
         "Drive straight on until your rear is 352 mm ahead of the rear of the car on your right, and stop there."},
        {stepText(FullLock, kTypical, kDe, kRight),
         "Schlagen Sie ganz nach rechts ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht hat."},
        {stepText(FullLock, kAhead, kDe, kLeft),
         "Schlagen Sie ganz nach links ein und setzen Sie zurück, bis sich Ihr Auto um 40,1 Grad gedreht hat."},
        {stepText(FullLock, kTypical, kEn, kLeft),
         "Turn the wheel all the way to the left and reverse until your car has turned by 45.2 degrees."},
        {stepText(CounterSteer, kTypical, kDe, kRight),
         "Schlagen Sie ganz nach links ein und setzen Sie weiter zurück, bis Ihr Auto parallel zur Straße steht; dann "
         "halten Sie an."},
        {stepText(CounterSteer, kTypical, kEn, kLeft),
         "Turn the wheel all the way to the right and keep reversing until your car is parallel to the road; then "
         "stop."},
    });
}

TEST(Steps, EachStepAloudWithItsNumberAndUnitsInWords) {
    using enum Phase;
    expectEach({
        {spokenStep(Approach, kTypical, kDe, kRight),
         "Schritt 1: Fahren Sie gerade, bis Ihr Heck 891 Millimeter hinter dem Heck des Fahrzeugs rechts von Ihnen "
         "steht, und halten Sie dort an."},
        {spokenStep(Approach, kAhead, kEn, kLeft),
         "Step 1: Drive straight on until your rear is 352 millimetres ahead of the rear of the car on your left, and "
         "stop there."},
        {spokenStep(FullLock, kTypical, kDe, kLeft),
         "Schritt 2: Schlagen Sie ganz nach links ein und setzen Sie zurück, bis sich Ihr Auto um 45,2 Grad gedreht "
         "hat."},
        {spokenStep(FullLock, kTypical, kEn, kRight),
         "Step 2: Turn the wheel all the way to the right and reverse until your car has turned by 45.2 degrees."},
        {spokenStep(CounterSteer, kTypical, kEn, kRight),
         "Step 3: Turn the wheel all the way to the left and keep reversing until your car is parallel to the road; "
         "then stop."},
    });
}

TEST(Steps, ThePromptsOfTheCountedTurn) {
    using enum Prompt;
    expectEach({
        {prompt(TurnNow, kDe), "Jetzt einschlagen"},
        {prompt(CounterSteerNow, kDe), "Jetzt gegenlenken"},
        {prompt(StraightStop, kDe), "Gerade – anhalten"},
        {prompt(TurnNow, kEn), "Full lock now"},
        {prompt(CounterSteerNow, kEn), "Counter-steer now"},
        {prompt(StraightStop, kEn), "Straight – stop"},
        {spokenPrompt(TurnNow, kDe, kRight), "Jetzt einschlagen: Lenkrad ganz nach rechts."},
        {spokenPrompt(TurnNow, kEn, kLeft), "Full lock now: steering wheel all the way to the left."},
        {spokenPrompt(CounterSteerNow, kDe, kRight), "Jetzt gegenlenken: Lenkrad ganz nach links."},
        {spokenPrompt(CounterSteerNow, kDe, kLeft), "Jetzt gegenlenken: Lenkrad ganz nach rechts."},
        {spokenPrompt(CounterSteerNow, kEn, kRight), "Counter-steer now: steering wheel all the way to the left."},
        {spokenPrompt(StraightStop, kDe, kLeft), "Gerade – anhalten."},
        {spokenPrompt(StraightStop, kEn, kRight), "Straight – stop."},
        {wrongWay(Phase::FullLock, kDe, kRight), "Falsche Richtung: Lenkrad ganz nach rechts und rückwärts fahren!"},
        {wrongWay(Phase::FullLock, kEn, kLeft), "Wrong way: steering wheel all the way to the left, and reverse!"},
        {wrongWay(Phase::CounterSteer, kDe, kRight), "Falsche Richtung: Lenkrad ganz nach links!"},
        {wrongWay(Phase::CounterSteer, kEn, kLeft), "Wrong way: steering wheel all the way to the right!"},
    });
    EXPECT_THROW(wrongWay(Phase::Approach, kDe, kRight), std::invalid_argument);
}

// One decimal rounded as the other numbers are, and no "-0,0" for a count a hair
// below straight.
TEST(Steps, TheDialsAngles) {
    expectEach({
        {degrees(45.2111397789680539289, kDe), "45,2°"},
        {degrees(45.25, kEn), "45.2°"},
        {degrees(45.26, kDe), "45,3°"},
        {degrees(0, kDe), "0,0°"},
        {degrees(-0.04, kDe), "0,0°"},
        {degrees(-0.05000001, kEn), "-0.1°"},
        {degrees(-1.25, kDe), "-1,2°"},
        {degrees(123.96, kEn), "124.0°"},
        {dialTarget(Phase::FullLock, 45.2111397789680539289, kDe), "Ziel 45,2°"},
        {dialTarget(Phase::FullLock, 40.06, kEn), "target 40.1°"},
        {dialTarget(Phase::CounterSteer, 45.2, kDe), "Ziel 0,0° (gerade)"},
        {dialTarget(Phase::CounterSteer, 45.2, kEn), "target 0.0° (straight)"},
        {driftBalanced(0.5, kDe), "Drift des Sensors ausgeglichen: 0,5°/s."},
        {driftBalanced(-0.04, kEn), "Sensor drift balanced out: 0.0°/s."},
        {oneDecimal(4500, kDe), "4500,0"},
    });
}

TEST(Steps, TheNotesAboutTheCountTheScreenAndTheVoice) {
    using enum CarNote;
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
        {presetDistance(500, kEn), "Preset: 500 mm, a usual gap. Change it as you need."},
    });
}

}  // namespace
}  // namespace wording
