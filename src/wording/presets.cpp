/*
 * Supplies the two explanatory texts beside the starting values, in English when asked for and in
 * German otherwise; one is fixed, the other carries the distance it is given.
 */
#include "wording/presets.h"

#include "composing.h"
#include "wording/numbers.h"

namespace wording {

std::string typicalCarsCaption(Language language) {
    if (language == Language::English) {
        return "Typical values of the class, not a particular model: check them against your car's papers. Length "
               "and width are in the registration certificate (in Germany Part I, fields 18 and 19), wheelbase and "
               "turning circle in the spec sheet.";
    }
    return "Typische Werte der Klasse, kein bestimmtes Modell: Prüfen Sie sie an den Papieren Ihres Autos. Länge und "
           "Breite stehen in der Zulassungsbescheinigung Teil I (Felder 18 und 19), Radstand und Wendekreis im "
           "Datenblatt.";
}

// The distance is written as passed, without a range check: 500 gives "Voreingestellt: 500 mm, …".
// A changed preset therefore needs no new text.
std::string presetDistance(std::int32_t mm, Language language) {
    return language == Language::English
               ? joined({"Preset: ", Figure(mm), " mm, a usual distance. Change it as you need."})
               : joined({"Voreingestellt: ", Figure(mm), " mm, ein üblicher Abstand. Ändern Sie ihn nach Bedarf."});
}

}  // namespace wording
