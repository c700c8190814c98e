/*
 * Words each step of the turn for the screen and for the voice from shared pieces, so that the two
 * cannot drift apart. One helper builds the step's sentence and takes only the unit from its
 * caller; another words the steering wheel for the display, the spoken prompts and the wrong-way
 * warning. The short prompts are reused in the spoken ones and quoted in a note. Nothing is stored
 * between calls: which step is current, and when a prompt is due, is up to the caller.
 */
#include "wording/steps.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "composing.h"
#include "wording/guide.h"
#include "wording/numbers.h"

namespace wording {

namespace {

// Where the wheel goes: "rechts", "right"; straight has no side.
std::string_view sideOf(Steering steering, Language language) {
    // Borrows the words for left and right from kerbWord; the kerb itself plays no part. Straight
    // comes out as right, so a caller has to deal with it beforehand or leave the word unused.
    return kerbWord(steering == Steering::Left ? Kerb::Left : Kerb::Right, language);
}

// The wheel within a sentence: "Lenkrad ganz nach rechts", "steering wheel all the way
// to the right", "Lenkrad gerade".
std::string wheel(Steering steering, Language language) {
    const bool english = language == Language::English;
    // Must come before sideOf is asked, which would give a straight wheel the word for right.
    if (steering == Steering::Straight) return english ? "steering wheel straight" : "Lenkrad gerade";
    return joined({english ? "steering wheel all the way to the " : "Lenkrad ganz nach ", sideOf(steering, language)});
}

// A count cut to tenths towards zero, as the guide cuts its degrees.
std::int64_t cutToTenths(double value) { return static_cast<std::int64_t>(std::trunc(value * 10)); }

// The step's sentence with the millimetres as unit says them.
std::string stepSentence(Step step, const StepFigures& figures, Steering steering, Language language, Kerb kerb,
                         std::string_view unit) {
    // The figures are read only where a step needs them: startOffset and side while approaching,
    // angleInTenths at full lock, none while counter-steering.
    const bool english = language == Language::English;
    // Worked out for every step but used only in the two that turn; the approach says "straight"
    // in its own words whatever steering holds.
    const std::string_view side = sideOf(steering, language);
    switch (step) {
        case Step::Approach: {
            // Two different sides meet in this sentence: where tells whether to stop ahead of or
            // behind the other car's rear, beside tells on which side of the driver that car
            // stands.
            const std::string_view where = sideWord(figures.side, language), beside = kerbWord(kerb, language);
            // The offset is printed with its sign as it comes, because the direction is a field of
            // its own, side. It should therefore be a plain distance, such as 853 with
            // Side::Behind.
            const Figure offset(figures.startOffset);
            if (english) {
                return joined({"Drive straight on until your rear is ", offset, " ", unit, " ", where,
                               " the rear of the car on your ", beside, ", and stop there."});
            }
            return joined({"Fahren Sie gerade, bis Ihr Heck ", offset, " ", unit, " ", where,
                           " dem Heck des Fahrzeugs ", beside, " von Ihnen steht, und halten Sie dort an."});
        }
        case Step::FullLock: {
            // The decimal is always written, so 452 reads "45,2" in German and 450 reads "45,0".
            const std::string angle = inTenths(figures.angleInTenths, language);
            if (english) {
                return joined({"Turn the wheel all the way to the ", side, " and reverse until your car has turned by ",
                               angle, " degrees."});
            }
            return joined({"Schlagen Sie ganz nach ", side, " ein und setzen Sie zurück, bis sich Ihr Auto um ", angle,
                           " Grad gedreht hat."});
        }
        // The last step has no target figure to print: it ends when the car is parallel to the
        // road, and its sentence stands below the switch.
        case Step::CounterSteer: break;
    }
    if (english) {
        return joined({"Turn the wheel all the way to the ", side,
                       " and keep reversing until your car is parallel to the road; then stop."});
    }
    return joined({"Schlagen Sie ganz nach ", side,
                   " ein und setzen Sie weiter zurück, bis Ihr Auto parallel zur Straße steht; dann halten Sie an."});
}

// Gives the digit as text because joined takes only pieces of text; the literals outlive any use
// of the view. The same digits serve the title and the voice.
std::string_view stepNumber(Step step) {
    switch (step) {
        case Step::Approach: return "1";
        case Step::FullLock: return "2";
        case Step::CounterSteer: break;
    }
    return "3";
}

}  // namespace

// wheel words the phrase for the middle of a sentence, in English with a small letter; here it
// stands alone and needs a capital.
std::string steering(Steering steering, Language language) { return capitalised(wheel(steering, language)); }

std::string stepTitle(Step step, Language language) {
    return joined({language == Language::English ? "Step " : "Schritt ", stepNumber(step),
                   language == Language::English ? " of 3" : " von 3"});
}

std::string stepText(Step step, const StepFigures& figures, Steering steering, Language language, Kerb kerb) {
    return stepSentence(step, figures, steering, language, kerb, "mm");
}

// Differs from stepText only in the number in front and the unit written out: "Schritt 1: Fahren
// Sie gerade, bis Ihr Heck 853 Millimeter …".
std::string spokenStep(Step step, const StepFigures& figures, Steering steering, Language language, Kerb kerb) {
    const bool english = language == Language::English;
    return joined({english ? "Step " : "Schritt ", stepNumber(step), ": ",
                   stepSentence(step, figures, steering, language, kerb, english ? "millimetres" : "Millimeter")});
}

// The texts carry no closing mark, since spokenPrompt adds a colon or a full stop and carNote puts
// one of them in quotation marks.
std::string prompt(Prompt prompt, Language language) {
    const bool english = language == Language::English;
    switch (prompt) {
        case Prompt::TurnNow: return english ? "Full lock now" : "Jetzt einschlagen";
        case Prompt::CounterSteerNow: return english ? "Counter-steer now" : "Jetzt gegenlenken";
        case Prompt::StraightStop: break;
    }
    return english ? "Straight – stop" : "Gerade – anhalten";
}

// The parameter is named said because one named prompt would hide the function called here.
// TurnNow with Steering::Right gives "Jetzt einschlagen: Lenkrad ganz nach rechts."
std::string spokenPrompt(Prompt said, Steering steering, Language language) {
    // At the end of the turn no wheel position follows, so steering is ignored.
    if (said == Prompt::StraightStop) return joined({prompt(said, language), "."});
    return joined({prompt(said, language), ": ", wheel(steering, language), "."});
}

std::string wrongWay(Step step, Steering steering, Language language) {
    // Refused before any text is built; without this the approach would get the full-lock sentence
    // below, which tells the driver to reverse.
    if (step == Step::Approach) throw std::invalid_argument("the car does not turn while it approaches");
    const bool english = language == Language::English;
    const std::string turn = wheel(steering, language);
    // While counter-steering the warning names the wheel alone; at full lock it also says to
    // reverse.
    if (step == Step::CounterSteer) return joined({english ? "Wrong way: " : "Falsche Richtung: ", turn, "!"});
    return english ? joined({"Wrong way: ", turn, ", and reverse!"})
                   : joined({"Falsche Richtung: ", turn, " und rückwärts fahren!"});
}

// Cutting happens before formatting, as rounding could show a target too early: 45.19 becomes 451
// and reads "45,1°", not "45,2°". A value such as -0.04 becomes the integer 0, which has no sign,
// and reads "0,0°".
std::string degrees(double angle, Language language) { return joined({inTenths(cutToTenths(angle), language), "°"}); }

std::string dialTarget(Step step, std::int32_t angleInTenths, Language language) {
    const bool english = language == Language::English;
    // Only full lock uses the angle; for any other step the argument is ignored.
    if (step == Step::FullLock) return joined({english ? "target " : "Ziel ", inTenths(angleInTenths, language), "°"});
    // The zero also goes through inTenths, so that it has the same form as the count above it:
    // "0,0" in German, "0.0" in English.
    return joined({english ? "target " : "Ziel ", inTenths(0, language), english ? "° (straight)" : "° (gerade)"});
}

std::string carNote(CarNote note, Language language) {
    const bool english = language == Language::English;
    // What the driver does without a count, after a colon, or as a sentence of its own.
    const std::string_view byEye =
        english ? "judge the angle by eye and tap on." : "Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.";
    // English needs a second version with a capital for use after a full stop. The German text is
    // the same in both, because it is a full sentence that takes a capital after the colon too.
    const std::string_view byEyeAlone =
        english ? "Judge the angle by eye and tap on." : "Schätzen Sie den Winkel nach Sicht und tippen Sie weiter.";
    switch (note) {
        case CarNote::HoldStill: {
            // Quotes the prompt's own text, so the words the driver is told to tap follow any
            // change made in prompt.
            const std::string tap = inQuotes(prompt(Prompt::TurnNow, language), language);
            return english ? joined({"Put the phone down firmly and tap ", tap,
                                     " while the car stands: the phone then counts the turn."})
                           : joined({"Legen Sie das Handy fest ab und tippen Sie ", tap,
                                     ", wenn das Auto steht: Das Handy zählt dann die Drehung."});
        }
        case CarNote::NoSensor: return joined({english ? "No rotation sensor: " : "Kein Drehsensor: ", byEye});
        case CarNote::NoPermission:
            return joined({english ? "No access to the rotation sensor: " : "Kein Zugriff auf den Drehsensor: ", byEye});
        // This opening ends with a full stop, hence byEyeAlone; the other notes that send the
        // driver back to judging by eye end with a colon and take byEye.
        case CarNote::Unreliable:
            return joined({english ? "Count unreliable: the phone moved. " : "Zählung unzuverlässig: Das Handy hat sich bewegt. ",
                           byEyeAlone});
        case CarNote::Interrupted:
            return joined({english ? "Count interrupted while the page was hidden: "
                                   : "Zählung unterbrochen, während die Seite verdeckt war: ",
                           byEye});
        case CarNote::Uncalibrated:
            return english ? "Not balanced, as the car did not stand still before full lock: the count may be off by a "
                             "few degrees."
                           : "Nicht abgeglichen, weil das Auto vor dem Einschlagen nicht still stand: Die Zählung kann "
                             "um einige Grad abweichen.";
        case CarNote::NoWakeLock:
            return english ? "The screen may switch off: this browser cannot keep it on."
                           : "Der Bildschirm kann sich abschalten: Dieser Browser kann ihn nicht anlassen.";
        case CarNote::NoVoice: break;
    }
    return english ? "No English voice installed: the prompts stay silent; everything is on the screen."
                   : "Keine deutsche Stimme installiert: Die Ansagen bleiben stumm, alles steht auf dem Bildschirm.";
}

// Which way the sensor drifted does not matter to the driver.
std::string driftBalanced(double degreesPerSecond, Language language) {
    // Both -0.5 and 0.5 read "0,5°/s." in German, and 2.0 reads "2°/s.", since decimalNumber drops
    // the decimal of a whole number.
    return joined({language == Language::English ? "Sensor drift balanced out: " : "Drift des Sensors ausgeglichen: ",
                   decimalNumber(std::abs(degreesPerSecond), language), "°/s."});
}

}  // namespace wording
