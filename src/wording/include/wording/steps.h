#pragma once

// What the page's step mode says in the car, one phase at a time: the steering wheel,
// the step on the screen and aloud, the moments of the turn the phone counts, its dial
// and its notes about the sensor, the screen and the voice.

#include <cstdint>
#include <string>

#include "wording/facts.h"

namespace wording {

// The step mode's steps, the guide's three phases shown one at a time.
enum class Step { Approach, FullLock, CounterSteer };

// The figures a step's words carry: where one's rear stops, and the angle to turn by
// in tenths of a degree, cut as the guide cuts its whole degrees (452 for 45.21°).
struct StepFigures {
    std::int32_t startOffset;  // mm
    Side side;
    std::int32_t angleInTenths;
};

// "Lenkrad gerade", "Lenkrad ganz nach rechts".
std::string steering(Steering steering, Language language);

// "Schritt 2 von 3".
std::string stepTitle(Step step, Language language);

// What the driver does in the step, steering the wheel as steering says, the car one
// stops beside on the kerb's side, as the screen shows it.
std::string stepText(Step step, const StepFigures& figures, Steering steering, Language language, Kerb kerb);

// The same aloud, after the step's number, with the units in words a voice reads
// ("Millimeter", not "mm").
std::string spokenStep(Step step, const StepFigures& figures, Steering steering, Language language, Kerb kerb);

// The moments of the turn: the driver's tap that starts the count at full lock, the
// count at the angle, the count back at straight.
enum class Prompt { TurnNow, CounterSteerNow, StraightStop };

std::string prompt(Prompt prompt, Language language);

// The same aloud, TurnNow and CounterSteerNow with the steering wheel to follow.
std::string spokenPrompt(Prompt prompt, Steering steering, Language language);

// The car turns against the step's direction: the steering wheel to follow. Throws
// std::invalid_argument for Step::Approach, in which the car does not turn.
std::string wrongWay(Step step, Steering steering, Language language);

// A counted angle with the degree sign, cut to tenths towards zero as the guide cuts
// its degrees, so that a count never shows the target before it reaches it: "45,2°",
// "-1,2°", "0,0°" (never "-0,0°").
std::string degrees(double angle, Language language);

// Beneath the dial's count, what it counts towards: "Ziel 45,2°" for an angle of 452
// tenths while turning at full lock (Step::FullLock), straight while counter-steering
// (any other step).
std::string dialTarget(Step step, std::int32_t angleInTenths, Language language);

// What the page says about the phone's count, and the screen and voice that carry the
// steps.
enum class CarNote {
    HoldStill,     // before the count: the phone fixed, the car standing
    NoSensor,      // no rotation sensor: taps alone
    NoPermission,  // the sensor refused: taps alone
    Unreliable,    // the readings jumped: the phone moved
    Interrupted,   // the readings stopped while the page was hidden
    Uncalibrated,  // no still moment before the count to measure the sensor's drift
    NoWakeLock,    // the screen may switch off
    NoVoice,       // no voice for the language: silent
};

std::string carNote(CarNote note, Language language);

// The sensor's drift measured while the car stood, which the count takes off, either
// way, with one decimal or none: "Drift des Sensors ausgeglichen: 0,5°/s."
std::string driftBalanced(double degreesPerSecond, Language language);

}  // namespace wording
