#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "calc/working.h"
#include "manoeuvre/clearances.h"

namespace manoeuvre {

// A gap that is no finite length, or too long for its figures in whole millimetres
// (2^53 mm and more), is refused.
class UnusableGap : public std::invalid_argument {
public:
    UnusableGap();
};

// Whether gapFitOf takes the gap rather than throwing UnusableGap.
bool isUsableGap(double gap);

// How many moves forward and back park the car in a gap between two parked cars like
// it, bumper to bumper with the gap: found by leaving the gap, the same moves reversed.
// Parked at the kerb, the rear touching the car behind, the car goes forward on full
// lock away from the kerb, then back on full lock towards it, and so on, each move
// turning it until its body touches a parked car or a kerb-side wheel reaches the kerb
// line, never beyond 90°; the first forward move that reaches 90° untouched is the last.
enum class Verdict {
    Fits,        // in count moves, an odd number; 1 when the gap is at least the exact minimum
    TooTight,    // two moves in a row turn by less than 0.001°, or it takes more than 79
    Impossible,  // the gap is no longer than the car
};
struct Moves {
    Verdict verdict;
    int count;  // 0 unless it fits

    friend bool operator==(const Moves&, const Moves&) = default;
};

// Where to stop for the guide's manoeuvre in a gap of at least the minimum, as the
// guide says it: how far the rear is ahead of (positive) or behind (negative) the front
// car's rear, in whole millimetres.
struct StartWindow {
    // The stops from which the same manoeuvre fits without touching either car, to the
    // nearest millimetre. The foremost is the guide's exact stop, F - Lmin, unless the
    // full-lock arc comes down on the front car; the guide prints that stop cut to whole
    // millimetres, which may lie up to a millimetre further ahead.
    std::int64_t rearmost;
    std::int64_t foremost;
    std::int64_t middle;  // the one to recommend, to the nearest millimetre
    // What stopping at the middle leaves to each car during the manoeuvre, rounded down.
    std::int64_t frontMargin;
    std::int64_t rearMargin;

    friend bool operator==(const StartWindow&, const StartWindow&) = default;
};

// The guide's manoeuvre in a gap of at least the minimum (Lmin).
struct InOneMove {
    std::int64_t endRearGap;     // G - Lmin, rounded down
    std::int64_t endFrontGap;    // Lmin - L, rounded down
    std::int64_t centreForward;  // how far to drive forward to stand centred (negative: back), to the nearest
    std::optional<StartWindow> startWindow;  // nothing when no stop fits

    friend bool operator==(const InOneMove&, const InOneMove&) = default;
};

struct GapFit {
    Moves moves;
    // The shortest gap, rounded up to the millimetre, in which it fits in at most 1, 3
    // and 5 moves.
    std::array<std::int64_t, 3> gapForMoves;
    // The exact minimum for one move in tenths of a millimetre, rounded up: what the
    // guide's minimum, cut to whole millimetres, leaves out.
    std::int64_t minimumInTenths;
    std::optional<InOneMove> inOneMove;  // when the gap is at least the minimum

    friend bool operator==(const GapFit&, const GapFit&) = default;
};

// The figures for a measured gap of gap mm; nothing unless coverageOf is Covered. The
// same bytes on every build and in any host floating-point state, as clearancesOf's.
// Throws UnusableGap for a gap that isUsableGap refuses, whatever the coverage.
std::optional<GapFit> gapFitOf(const calc::ParkingInputs& inputs, const calc::Working& working, double gap);

}  // namespace manoeuvre
