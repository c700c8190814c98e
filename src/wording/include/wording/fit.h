#pragma once

// The line of "Passt es?": whether the car fits a gap one measured, in one move.

#include <span>
#include <string>
#include <string_view>

#include "wording/facts.h"
#include "wording/fields.h"

namespace wording {

// "Passt: 584 mm Luft", "Zu kurz: es fehlen 416 mm" ("es fehlt 1 mm"), millimetres a
// whole number to spare or missing. A gap whose text is not a number is told by
// notANumber or tooLarge of failures.h, as Field::Gap.
std::string fitLine(bool fits, double millimetres, Language language);

// "Parklücke: „-1“ ist negativ. Bitte die Länge der Lücke eingeben.", for a gap read as
// less than 0, quoting the excerpt of the typed text.
std::string negativeGap(std::string_view typed, Language language);

// Why "Passt es?" gets no verdict.
enum class NoVerdict {
    NotPositive,          // length, width, wheelbase or radius not greater than 0: no car
    WheelbaseNotShorter,  // the wheelbase not shorter than the car: no car
    WidthNotSmaller,      // the width not smaller than the length: no car
    NoGuide,              // the guide failed, or its inputs fit no car
    GapUnits,             // the gap looks typed in metres or centimetres
    BeyondQuarterTurn,    // the guide turns the car by 90° or more, which no car does in one move
    CarUnits,             // the car's dimensions look typed in metres or centimetres
};

// "Passt es? Dazu keine Antwort: Länge muss größer als 0 sein." fields are those not
// positive, in the page's order, for NotPositive, and none for the others. Throws
// std::invalid_argument when NotPositive gets no field.
std::string noVerdict(NoVerdict why, std::span<const Field> fields, Language language);

}  // namespace wording
