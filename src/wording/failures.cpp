/*
 * Builds the messages a driver reads when a typed text gives no usable number or when the
 * calculation breaks down, in German or English. The functions share no state and call none of
 * each other; the caller picks the one that matches what went wrong. Where a typed text is quoted,
 * it first passes through excerpt, so a very long input cannot flood the message. Most results are
 * new strings, while explanation hands out views of fixed literals.
 */
#include "wording/failures.h"

#include "composing.h"

namespace wording {

std::string notANumber(Field field, std::string_view typed, Language language) {
    // excerpt runs before inQuotes so that a shortened text keeps its "…" inside the quotation
    // marks; the other way round, the cut could take the closing mark away.
    return joined({fieldName(field, language), ": ", inQuotes(excerpt(typed), language),
                   language == Language::English ? " is not a number." : " ist keine Zahl."});
}

std::string emptyField(Field field, Language language) {
    // The colon is part of the literals here because no quoted text stands between the name and
    // the sentence.
    return joined({fieldName(field, language), language == Language::English
                                                   ? ": the field is empty, please enter a number."
                                                   : ": Das Feld ist leer, bitte eine Zahl eingeben."});
}

std::string tooLarge(Field field, std::string_view typed, Language language) {
    return joined({fieldName(field, language), ": ", inQuotes(excerpt(typed), language),
                   language == Language::English ? " is too large." : " ist zu groß."});
}

std::string separatorHint(std::string_view separator, Language language) {
    return joined({language == Language::English ? "The decimal separator here is " : "Das Dezimaltrennzeichen ist hier ",
                   inQuotes(separator, language), "."});
}

std::string thousandsQuestion(std::string_view asThousands, std::string_view asDecimal, std::string_view separator,
                              Language language) {
    // Both languages end on the quoted separator, so it is made once, with the marks of the chosen
    // language.
    const std::string mark = inQuotes(separator, language);
    if (language == Language::English) {
        return joined({"Did you mean ", asThousands, " or ", asDecimal,
                       "? Please type it without a thousands separator; the decimal separator here is ", mark, "."});
    }
    return joined({"Meinten Sie ", asThousands, " oder ", asDecimal,
                   "? Bitte ohne Tausendertrennzeichen eingeben; das Dezimaltrennzeichen ist hier ", mark, "."});
}

std::string negativeDimensions(std::span<const Field> fields, Language language) {
    // The verb follows the number of fields: one gives "is" or "ist", two or more give "are" or
    // "sind".
    const bool several = fields.size() > 1;
    if (language == Language::English) {
        // The list opens the English sentence and so needs a capital. The German branch does
        // without, since the German field names are nouns that fieldName already capitalises.
        return joined({capitalised(listedFields(fields, language)), several ? " are" : " is",
                       " negative: a car's dimensions are positive."});
    }
    return joined({listedFields(fields, language), several ? " sind" : " ist",
                   " negativ: Die Maße eines Autos sind positiv."});
}

std::string_view explanation(CalculationFailure failure, Turning turning, Language language) {
    const bool english = language == Language::English;
    // There is no default label, so a compiler can warn when a new enumerator lacks a case.
    // TooLarge leaves the switch for the last return, which also gives a value outside the
    // enumeration a sentence.
    switch (failure) {
        case CalculationFailure::RadiusBelowWheelbase:
            // A circle is given as a diameter, so the bound doubles with it: for a wheelbase of
            // 2700 mm the radius must exceed 2700 mm, the circle 5400 mm. This is the one case in
            // which turning changes the sentence.
            if (turning == Turning::Circle) {
                return english ? "The turning circle must be larger than twice the wheelbase."
                               : "Der Wendekreis muss größer sein als der doppelte Achsenabstand.";
            }
            return english ? "The turning radius must be larger than the wheelbase."
                           : "Der Radius muss größer sein als der Achsenabstand.";
        case CalculationFailure::TooWide:
            return english ? "The car is too wide for this turning radius: width, wheelbase and radius do not fit "
                             "together."
                           : "Für diesen Radius ist das Auto zu breit: Breite, Achsenabstand und Radius passen nicht "
                             "zusammen.";
        case CalculationFailure::NoAngle:
            return english ? "Width, wheelbase and radius do not fit together: no turning angle follows from them."
                           : "Breite, Achsenabstand und Radius passen nicht zusammen: Aus ihnen ergibt sich kein "
                             "Drehwinkel.";
        // An angle exists only for a cosine from -1 to 1. This case and TooFarSideways are the two
        // ways out of that range, above and below, and need different advice, so they must not be
        // merged.
        case CalculationFailure::RadiusTooSmall:
            return english ? "The turning radius is too small for this car's width and wheelbase."
                           : "Der Radius ist zu klein für Breite und Achsenabstand dieses Autos.";
        case CalculationFailure::TooFarSideways:
            return english ? "Width and safety distance together are too large for this radius: two arcs cannot "
                             "move the car that far sideways."
                           : "Breite und Sicherheitsabstand sind zusammen zu groß für diesen Radius: Zwei Bögen "
                             "bringen das Auto nicht so weit zur Seite.";
        case CalculationFailure::TooLarge: break;
    }
    // Like the other returns, this is a view of a string literal, which lives as long as the
    // program; text built at run time could not be returned this way.
    return english ? "The dimensions give figures too large for a guide. Are the units right (mm)?"
                   : "Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?";
}

}  // namespace wording
