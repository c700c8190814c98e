/*
 * Words the answer to whether a car fits a measured gap: the verdict with its millimetres, the
 * complaint about a negative gap, or the reason why there is no verdict. The decision itself comes
 * from the caller; the code here chooses language, singular or plural and sentence. noVerdict
 * names the fields at fault itself and leaves causes without a field to reasonOf.
 */
#include "wording/fit.h"

#include "composing.h"
#include "wording/fields.h"
#include "wording/numbers.h"

namespace wording {

// fits alone selects the wording, and the sign of millimetres is not examined, so a shortage has
// to arrive as a positive amount.
std::string fitLine(bool fits, double millimetres, Language language) {
    const std::string mm = wholeNumber(millimetres);
    if (language == Language::English) {
        return fits ? joined({"Fits: ", mm, " mm to spare"}) : joined({"Too short: ", mm, " mm missing"});
    }
    if (fits) return joined({"Passt: ", mm, " mm Luft"});
    // The test looks at the printed figure, not the double, so verb and number agree for any value
    // that wholeNumber prints as 1.
    return mm == "1" ? "Zu kurz: es fehlt 1 mm" : joined({"Zu kurz: es fehlen ", mm, " mm"});
}

std::string negativeGap(std::string_view typed, Language language) {
    if (language == Language::English) {
        return joined({"Gap: ", inQuotes(excerpt(typed), language), " is negative. Please enter the gap's length."});
    }
    return joined(
        {"Parklücke: ", inQuotes(excerpt(typed), language), " ist negativ. Bitte die Länge der Lücke eingeben."});
}

namespace {

// Why there is no verdict, for a cause that names no field.
std::string_view reasonOf(NoVerdict why, bool english) {
    // These sentences follow the colon of the opening in noVerdict, hence the small initial in
    // English and the capital in German.
    switch (why) {
        case NoVerdict::WheelbaseNotShorter:
            return english ? "the wheelbase must be shorter than the car."
                           : "Der Achsenabstand muss kürzer sein als das Auto.";
        case NoVerdict::WidthNotSmaller:
            return english ? "the width must be less than the length." : "Die Breite muss kleiner sein als die Länge.";
        case NoVerdict::NoGuide:
            return english ? "these dimensions give no guide." : "Für diese Maße gibt es keine Anleitung.";
        case NoVerdict::BeyondQuarterTurn:
            return english ? "no car turns by 90 degrees or more in one move."
                           : "Um 90 Grad oder mehr dreht kein Auto in einem Zug.";
        case NoVerdict::CarUnits:
            return english ? "please enter the car's dimensions in millimetres."
                           : "Bitte die Maße des Autos in Millimetern eingeben.";
        // noVerdict deals with NotPositive before calling, so the sentence after the switch serves
        // GapUnits; the label is here to keep the switch complete.
        case NoVerdict::NotPositive:
        case NoVerdict::GapUnits: break;
    }
    return english ? "please enter the gap in millimetres." : "Bitte die Parklücke in Millimetern eingeben.";
}

}  // namespace

std::string noVerdict(NoVerdict why, std::span<const Field> fields, Language language) {
    const bool english = language == Language::English;
    const std::string_view start = english ? "Does it fit? No answer: " : "Passt es? Dazu keine Antwort: ";
    // From here on fields matters, as the remaining cause is the one that names them.
    if (why != NoVerdict::NotPositive) return joined({start, reasonOf(why, english)});
    const std::string named = listedFields(fields, language);
    if (english) return joined({start, named, " must be greater than 0."});
    // German needs "muss" for one field and "müssen" for several; the English "must" serves both.
    return joined({start, named, fields.size() > 1 ? " müssen" : " muss", " größer als 0 sein."});
}

}  // namespace wording
