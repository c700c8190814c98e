/*
 * Words the hints about input that is a number but looks mistaken: wrong unit, swapped fields,
 * negative values, radius and circle confused, or a thousands mark read as a decimal one. hint
 * checks no figures; it trusts the caller's choice of Hint and picks the sentence. units and
 * otherTurning hold the sentence patterns that two hints share, and the grouping hint is built
 * after the switch.
 */
#include "wording/hints.h"

#include "composing.h"
#include "wording/numbers.h"

namespace wording {

namespace {

// Both unit names are passed because German needs its own inflected form after "nach"; the one for
// the other language goes unused.
std::string units(std::span<const Field> fields, Language language, std::string_view germanUnit,
                  std::string_view englishUnit, std::string_view example) {
    // One field takes "looks" or "sieht", several take "look" or "sehen".
    const bool several = fields.size() > 1;
    if (language == Language::English) {
        return joined({capitalised(listedFields(fields, language)), several ? " look" : " looks", " like ", englishUnit,
                       ": the page computes in millimetres (", example, ")."});
    }
    return joined({listedFields(fields, language), several ? " sehen" : " sieht", " nach ", germanUnit,
                   " aus: Die Seite rechnet in Millimetern (", example, ")."});
}

// The question whether the turning figure is the other one, and the choice that makes it so.
std::string otherTurning(std::string_view question, Field choice, Language language) {
    // The choice is quoted under the name fieldName gives it, so hint and field messages use the
    // same word.
    const std::string chosen = inQuotes(fieldName(choice, language), language);
    return language == Language::English ? joined({question, " Then please choose ", chosen, "."})
                                         : joined({question, " Dann bitte ", chosen, " wählen."});
}

}  // namespace

std::string hint(Hint hint, std::span<const Field> fields, std::string_view typed, std::string_view separator,
                 Language language) {
    const bool english = language == Language::English;
    switch (hint) {
        case Hint::Metres:
            // The example has a decimal figure, so it goes through decimalNumber with the
            // language; the centimetre example has whole numbers and can be a plain literal. The
            // joined string lives until units has returned, long enough for the view taken of it.
            return units(fields, language, "Metern", "metres", joined({decimalNumber(4.5, language), " m = 4500 mm"}));
        case Hint::Centimetres: return units(fields, language, "Zentimetern", "centimetres", "450 cm = 4500 mm");
        case Hint::WheelbaseNotShorter:
            return english ? "The wheelbase is not shorter than the car: are two fields swapped?"
                           : "Der Achsenabstand ist nicht kürzer als das Auto: Sind Felder vertauscht?";
        case Hint::WidthNotSmaller:
            return english ? "The width is not less than the length: are two fields swapped?"
                           : "Die Breite ist nicht kleiner als die Länge: Sind Felder vertauscht?";
        case Hint::Negative:
            // The list stands after a colon here, so unlike in units it is not capitalised.
            if (english) return joined({"Negative: ", listedFields(fields, language), ". A car's dimensions are positive."});
            return joined({"Negativ: ", listedFields(fields, language), ". Die Maße eines Autos sind positiv."});
        // The choice offered is the opposite of the one in force: a suspicious radius points to
        // the circle, a suspicious circle to the radius. A figure of 11 m, for instance, is odd as
        // a radius but as a circle means a radius of 5.5 m.
        case Hint::CircleAsRadius:
            // The 8 m here and the 6 m below are mere words; they have to match the limits by
            // which the caller picks these hints.
            return otherTurning(english ? "A turning radius above 8 m is unusual: is it the turning circle?"
                                        : "Ein Radius über 8 m ist ungewöhnlich: Ist das der Wendekreis?",
                                Field::TurningCircle, language);
        case Hint::RadiusAsCircle:
            return otherTurning(english ? "A turning circle below 6 m is unusual: is it the turning radius?"
                                        : "Ein Wendekreis unter 6 m ist ungewöhnlich: Ist das der Radius?",
                                Field::TurningRadius, language);
        case Hint::Grouping: break;
    }
    // Only this hint uses typed and separator. Trimming keeps stray spaces out of the quotation
    // marks. For "4.284" typed where "." separates decimals, the driver learns that the page took
    // a little over 4, not 4284.
    const std::string text = inQuotes(trimmed(typed), language), mark = inQuotes(separator, language);
    if (english) {
        return joined({"The page reads ", text, " (", listedFields(fields, language), ") as a decimal: ", mark,
                       " separates the decimals here. Please type thousands without a separator."});
    }
    return joined({text, " (", listedFields(fields, language), ") liest die Seite als Dezimalzahl: ", mark,
                   " trennt hier die Nachkommastellen. Tausender bitte ohne Trennzeichen eingeben."});
}

}  // namespace wording
