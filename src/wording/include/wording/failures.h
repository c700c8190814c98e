#pragma once

// Failures in a driver's words: a text that is not a number, and a calculation that
// breaks down, by the step it stopped at.

#include <span>
#include <string>
#include <string_view>

#include "wording/facts.h"
#include "wording/fields.h"

namespace wording {

// "Länge: „abc“ ist keine Zahl.", quoting the excerpt of the typed text.
std::string notANumber(Field field, std::string_view typed, Language language);
// "Länge: Das Feld ist leer, bitte eine Zahl eingeben."
std::string emptyField(Field field, Language language);
// "Länge: „1e400“ ist zu groß."
std::string tooLarge(Field field, std::string_view typed, Language language);
// "Das Dezimaltrennzeichen ist hier „,“.", for a text that would be a number with the
// other separator.
std::string separatorHint(std::string_view separator, Language language);
// "Meinten Sie 4284 oder 4,284? Bitte ohne Tausendertrennzeichen eingeben; das
// Dezimaltrennzeichen ist hier „,“.", for a text such as "4.284" whose mark may
// group thousands or stand for the separator: asThousands and asDecimal are the two
// numbers it may mean.
std::string thousandsQuestion(std::string_view asThousands, std::string_view asDecimal, std::string_view separator,
                              Language language);
// "Breite ist negativ: Die Maße eines Autos sind positiv.", for a calculation that
// failed on negative dimensions, the fields in the page's order. Throws
// std::invalid_argument for no field.
std::string negativeDimensions(std::span<const Field> fields, Language language);

// The step of the calculation that failed.
enum class CalculationFailure {
    RadiusBelowWheelbase,  // the rear axle's circle: the radius is below the wheelbase
    TooWide,               // the minimum space: the car is too wide for the radius
    NoAngle,               // the cosine: its denominator is zero
    RadiusTooSmall,        // the angle: its cosine is above 1
    TooFarSideways,        // the angle: its cosine is below -1
    TooLarge,              // figures beyond what a guide can print
};

// Why the calculation failed at that step, as one sentence for the driver; turning
// names the fourth field as the driver chose it where the sentence names it.
std::string_view explanation(CalculationFailure failure, Turning turning, Language language);

}  // namespace wording
