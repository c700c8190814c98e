#pragma once

// The small facts the program's sentences are told in and about. The room turns
// them, with the figures, into words; it knows nothing of how they were worked out.

namespace wording {

// The language a sentence is written in.
enum class Language { German, English };

// The side of the road one parks on: the right, as the guide has always said, or the
// left, for traffic on the left.
enum class Kerb { Right, Left };

// Which of the guide's three line sequences a run emits.
enum class Path {
    ImpossibleCar,          // the error line alone
    HalfWidthBeyondRadius,  // the error line, then the turning lines (5 lines)
    Normal,                 // the space, the starting position, the turning (7 lines)
};

// Where the rear of one's own car stops relative to the rear of the parked car.
enum class Side { Ahead, Behind };

// Which way the driver turns the steering wheel: as far as it goes to one side, or
// not at all.
enum class Steering { Straight, Right, Left };

}  // namespace wording
