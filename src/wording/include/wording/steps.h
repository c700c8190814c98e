#pragma once

// What the page's step mode says in the car, one phase at a time: the steering wheel,
// the step on the screen and aloud, the moments of the turn the phone counts, its dial
// and its notes about the sensor, the screen and the voice.

#include <cstdint>
#include <string>

#include "wording/facts.h"

namespace wording {

// The guide's three phases, as the step mode shows them one at a time.
enum class Phase { Approach, FullLock, CounterSteer };

// The figures a step's words carry: where one's rear stops, and the exact angle to turn
// by in degrees (the core's, not the guide's truncated figure), written with one decimal.
struct StepFigures {
    std::int32_t startOffset;  // mm
    Side side;
    double angle;
};

// "Lenkrad gerade", "Lenkrad ganz nach rechts": straight on, all the way towards the
// kerb, all the way back.
std::string steering(Phase phase, Language language, Kerb kerb);

// "Schritt 2 von 3".
std::string stepTitle(Phase phase, Language language);

// What the driver does in the phase, as the screen shows it.
std::string stepText(Phase phase, const StepFigures& figures, Language language, Kerb kerb);

// The same aloud, after the step's number and its steering wheel, with the units in
// words a voice reads ("Millimeter", not "mm").
std::string spokenStep(Phase phase, const StepFigures& figures, Language language, Kerb kerb);

// The moments of the turn: the driver's tap that starts the count at full lock, the
// count at the angle, the count back at straight.
enum class Prompt { TurnNow, CounterSteerNow, StraightStop };

std::string prompt(Prompt prompt, Language language);

// The same aloud, with the steering wheel's direction to follow where it changes.
std::string spokenPrompt(Prompt prompt, Language language, Kerb kerb);

// The car turns against the phase's direction: what to do. Throws
// std::invalid_argument for Phase::Approach, in which the car does not turn.
std::string wrongWay(Phase phase, Language language, Kerb kerb);

// An angle with one decimal and the degree sign: "45,2°", "-1,3°", "0,0°" (never "-0,0°").
std::string degrees(double angle, Language language);

// Beneath the dial's count, what it counts towards: "Ziel 45,2°" while turning at full
// lock (Phase::FullLock), straight while counter-steering (any other phase).
std::string dialTarget(Phase phase, double angle, Language language);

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

// The sensor's drift measured while the car stood, which the count takes off:
// "Drift des Sensors ausgeglichen: 0,5°/s."
std::string driftBalanced(double degreesPerSecond, Language language);

}  // namespace wording
