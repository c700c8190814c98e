#include "wording/hints.h"

#include <stdexcept>

#include "composing.h"
#include "wording/numbers.h"

namespace wording {

namespace {

// The letter in the other case without the host's locale: the English names are ASCII.
char asciiCase(char c, char from, char to) {
    return c >= from && c < from + 26 ? static_cast<char>(c - from + to) : c;
}

// The fields' names in running text, "A, B und C": lower case in English.
std::string listed(std::span<const Field> fields, Language language) {
    if (fields.empty()) throw std::invalid_argument("a hint that names fields got none");
    const bool english = language == Language::English;
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) list += i + 1 < fields.size() ? ", " : (english ? " and " : " und ");
        std::string name(fieldName(fields[i], language));
        if (english) {
            for (char& c : name) c = asciiCase(c, 'A', 'a');
        }
        list += name;
    }
    return list;
}

std::string capitalised(std::string text) {
    text[0] = asciiCase(text[0], 'a', 'A');
    return text;
}

std::string units(std::span<const Field> fields, Language language, std::string_view germanUnit,
                  std::string_view englishUnit, std::string_view example) {
    const bool several = fields.size() > 1;
    if (language == Language::English) {
        return joined({capitalised(listed(fields, language)), several ? " look" : " looks", " like ", englishUnit,
                       ": the page computes in millimetres (", example, ")."});
    }
    return joined({listed(fields, language), several ? " sehen" : " sieht", " nach ", germanUnit,
                   " aus: Die Seite rechnet in Millimetern (", example, ")."});
}

}  // namespace

std::string hint(Hint hint, std::span<const Field> fields, std::string_view typed, std::string_view separator,
                 Language language) {
    const bool english = language == Language::English;
    switch (hint) {
        case Hint::Metres:
            return units(fields, language, "Metern", "metres", joined({decimalNumber(4.5, language), " m = 4500 mm"}));
        case Hint::Centimetres: return units(fields, language, "Zentimetern", "centimetres", "450 cm = 4500 mm");
        case Hint::WheelbaseNotShorter:
            return english ? "The wheelbase is not shorter than the car: are two fields swapped?"
                           : "Der Achsenabstand ist nicht kürzer als das Auto: Sind Felder vertauscht?";
        case Hint::WidthNotSmaller:
            return english ? "The width is not less than the length: are two fields swapped?"
                           : "Die Breite ist nicht kleiner als die Länge: Sind Felder vertauscht?";
        case Hint::Negative:
            return english ? joined({"Negative: ", listed(fields, language), ". A car's dimensions are positive."})
                           : joined({"Negativ: ", listed(fields, language), ". Die Maße eines Autos sind positiv."});
        case Hint::CircleAsRadius: {
            const std::string choice = inQuotes(fieldName(Field::TurningCircle, language), language);
            return english ? joined({"A turning radius above 8 m is unusual: is it the turning circle? Then please "
                                     "choose ", choice, "."})
                           : joined({"Ein Radius über 8 m ist ungewöhnlich: Ist das der Wendekreis? Dann bitte ",
                                     choice, " wählen."});
        }
        case Hint::Grouping: break;
    }
    const std::string text = inQuotes(trimmed(typed), language), mark = inQuotes(separator, language);
    if (english) {
        return joined({"The page reads ", text, " (", listed(fields, language), ") as a decimal: ", mark,
                       " separates the decimals here. Please type thousands without a separator."});
    }
    return joined({text, " (", listed(fields, language), ") liest die Seite als Dezimalzahl: ", mark,
                   " trennt hier die Nachkommastellen. Tausender bitte ohne Trennzeichen eingeben."});
}

}  // namespace wording
