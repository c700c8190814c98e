#pragma once

// The notes after the guide about the manoeuvre and a measured gap: whether the car
// fits and how, and what a careful driver should know, each a line of its own. Told
// from the manoeuvre's figures in whole millimetres.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "wording/facts.h"

namespace wording {

// How a measured gap takes the car.
enum class GapVerdict {
    OneMove,     // the gap is at least the exact minimum
    Moves,       // in several moves forward and back
    TooTight,    // not even in several
    Impossible,  // the gap is no longer than the car
};

// Where to stop for one move: the rear this far ahead of the front car's rear
// (negative: behind), and what that leaves to the car in front and to the one behind.
struct Stop {
    std::int64_t offset;
    std::int64_t frontMargin;
    std::int64_t rearMargin;
};

struct GapFigures {
    GapVerdict verdict;
    int moves;  // with Moves
    // The shortest gaps for 1, 3 and 5 moves.
    std::array<std::int64_t, 3> gapForMoves;
    std::int64_t minimumInTenths;  // the exact minimum for one move, in tenths of a millimetre
    std::int32_t printedMinimum;   // the guide's, cut to whole millimetres
    std::optional<Stop> stop;      // with OneMove; none when no stop clears both cars
};

// "Passt in einem Zug: Halten Sie mit Ihrem Heck 853 mm hinter dem Heck des Fahrzeugs
// rechts von Ihnen – vorne bleiben 145 mm, hinten 144 mm.", "Passt in 3 Zügen …",
// "Zu kurz, auch in mehreren Zügen …"; beside several moves the exact minimum for one,
// which the guide's whole millimetres leave out.
std::string gapLine(const GapFigures& gap, Language language, Kerb kerb);

// The full-lock arc comes down on the front car: the smallest safety distance that
// clears it, or none below a quarter turn.
std::string firstArcWarning(std::optional<std::int64_t> minimumSafeDistance, Language language, Kerb kerb);

// The street the manoeuvre needs beside the parked cars.
std::string laneWidthLine(std::int64_t laneWidth, Language language);

// How far the body reaches beyond the kerb line.
std::string overKerbLine(std::int64_t rearOverKerb, Language language);

// The angle in tenths of a degree beside the guide's whole degrees.
std::string exactAngleLine(std::int32_t angleInTenths, std::int32_t printedDegrees, Language language);

// Where turning the printed whole degrees ends: kerbDistance from the kerb, frontOverlap
// into the front car while counter-steering (0: clear).
std::string asPrintedLine(std::int32_t printedDegrees, std::int64_t kerbDistance, std::int64_t frontOverlap,
                          Language language, Kerb kerb);

// An angle of 90° or more, in tenths of a degree, which no car turns in one move.
std::string beyondQuarterTurnLine(std::int32_t angleInTenths, Language language);

// For a guide whose manoeuvre has no figures to tell.
std::string noFiguresLine(Language language);

// The steering wheel in the guide's three phases.
std::string steeringLine(const std::array<Steering, 3>& phases, Language language);

}  // namespace wording
