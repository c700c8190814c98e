// The page's sentences: the fields' names, the failures, the fit and the hints.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wording/failures.h"
#include "wording/fields.h"
#include "wording/fit.h"
#include "wording/hints.h"

namespace wording {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;

// The two turning fields have separate names in both languages. German calls the first just
// Radius, while English says Turning radius, so a sentence has to take the name from here and
// cannot translate word by word.
TEST(FieldNames, EachFieldInEachLanguage) {
    struct Case {
        Field field;
        std::string german;
        std::string english;
    };
    for (const auto& [field, german, english] : std::vector<Case>{
             {Field::Length, "Länge", "Length"},
             {Field::Width, "Breite", "Width"},
             {Field::Wheelbase, "Achsenabstand", "Wheelbase"},
             {Field::TurningRadius, "Radius", "Turning radius"},
             {Field::TurningCircle, "Wendekreis", "Turning circle"},
             {Field::SafetyDistance, "Sicherheitsabstand", "Safety distance"},
             {Field::Gap, "Parklücke", "Gap"},
         }) {
        EXPECT_EQ(fieldName(field, kDe), german);
        EXPECT_EQ(fieldName(field, kEn), english);
    }
    // The way the turning size is given decides which of the two fields a sentence names.
    EXPECT_EQ(turningField(Turning::Radius), Field::TurningRadius);
    EXPECT_EQ(turningField(Turning::Circle), Field::TurningCircle);
}

// Sixty UTF-16 code units, as the page counts: "ä" is one, "😀" (U+1F600) two.
TEST(TypedTexts, QuotedToSixtyUnits) {
    // Exactly at the limit: sixty digits stay as they are, and one more character brings the cut.
    const std::string sixty(60, '9');
    struct Case {
        std::string typed;
        std::string expected;
    };
    // The ellipsis comes on top of the sixty units, so a cut text can be 61 units long. Counting
    // bytes would fail here: 59 digits and an "ä" are 60 units but 61 bytes in UTF-8, and must
    // stay whole. With the emoji, 58 digits and two units make 60 and fit, while 59 and two make
    // 61, so the text ends after the digits.
    for (const auto& [typed, expected] : std::vector<Case>{
             {"abc", "abc"},
             {sixty, sixty},
             {sixty + "x", sixty + "…"},
             {std::string(70, '9') + "x", sixty + "…"},
             {std::string(59, '9') + "ä", std::string(59, '9') + "ä"},
             {std::string(59, '9') + "äb", std::string(59, '9') + "ä…"},
             {std::string(58, '9') + "😀", std::string(58, '9') + "😀"},
             {std::string(58, '9') + "😀b", std::string(58, '9') + "😀…"},
             // The emoji would straddle the sixtieth unit: it is left out whole.
             {std::string(59, '9') + "😀", std::string(59, '9') + "…"},
             {"", ""},
         }) {
        EXPECT_EQ(excerpt(typed), expected) << typed;
    }
}

// Covers the ASCII white space and the Unicode spaces, the byte order mark and the line separator.
// Outside ASCII these take two or three bytes in UTF-8, so the trimming has to match whole
// characters, not single bytes.
TEST(TypedTexts, TrimmedOfTheBrowsersWhiteSpace) {
    struct Case {
        std::string typed;
        std::string expected;
    };
    for (const auto& [typed, expected] : std::vector<Case>{
             {"  4,500 ", "4,500"},
             {"\t\n\r\v\f4500\u00A0", "4500"},
             {"\u3000\u2007\uFEFF\u2028 1 \u202F\u205F\u1680", "1"},
             {" \u00A0 ", ""},
             {"\u200B1", "\u200B1"},  // a zero-width space is no white space
             {"4 500", "4 500"},
         }) {
        EXPECT_EQ(trimmed(typed), expected) << typed;
    }
}

// Joins the pieces tested above: the field's name comes first, then the typed text in the
// quotation marks of the language.
TEST(FieldFailures, EachSentenceInEachLanguage) {
    struct Case {
        std::string sentence;
        std::string expected;
    };
    // The row with seventy digits shows that the quoted text is cut like an excerpt, with the
    // ellipsis inside the quotation marks. "7.000" is quoted just as typed. The separator hint
    // names no field, so it takes only the separator and the language.
    for (const auto& [sentence, expected] : std::vector<Case>{
             {notANumber(Field::Length, "abc", kDe), "Länge: „abc“ ist keine Zahl."},
             {notANumber(Field::Width, "abc", kEn), "Width: \"abc\" is not a number."},
             {notANumber(Field::Wheelbase, std::string(70, '9') + "x", kDe),
              "Achsenabstand: „" + std::string(60, '9') + "…“ ist keine Zahl."},
             {notANumber(Field::Gap, "7.000", kDe), "Parklücke: „7.000“ ist keine Zahl."},
             {notANumber(Field::Gap, "abc", kEn), "Gap: \"abc\" is not a number."},
             {emptyField(Field::SafetyDistance, kDe), "Sicherheitsabstand: Das Feld ist leer, bitte eine Zahl eingeben."},
             {emptyField(Field::TurningCircle, kEn), "Turning circle: the field is empty, please enter a number."},
             {tooLarge(Field::SafetyDistance, "1e400", kDe), "Sicherheitsabstand: „1e400“ ist zu groß."},
             {tooLarge(Field::Gap, "1e400", kEn), "Gap: \"1e400\" is too large."},
             {separatorHint(",", kDe), "Das Dezimaltrennzeichen ist hier „,“."},
             {separatorHint(".", kEn), "The decimal separator here is \".\"."},
         }) {
        EXPECT_EQ(sentence, expected);
    }
}

TEST(CalculationFailures, EachStepInEachLanguage) {
    using enum CalculationFailure;
    // The turning size belongs to the row because the same failure can read differently for a
    // radius and for a circle.
    struct Case {
        CalculationFailure failure;
        Turning turning;
        std::string german;
        std::string english;
    };
    // Only the first failure is listed for both ways of giving the turning size. The circle is a
    // diameter, so its sentence compares with twice the wheelbase where the radius is compared
    // with the wheelbase itself. The TooWide row is asked for a circle and still speaks of the
    // radius.
    for (const auto& [failure, turning, german, english] : std::vector<Case>{
             {RadiusBelowWheelbase, Turning::Radius, "Der Radius muss größer sein als der Achsenabstand.",
              "The turning radius must be larger than the wheelbase."},
             {RadiusBelowWheelbase, Turning::Circle, "Der Wendekreis muss größer sein als der doppelte Achsenabstand.",
              "The turning circle must be larger than twice the wheelbase."},
             {TooWide, Turning::Circle,
              "Für diesen Radius ist das Auto zu breit: Breite, Achsenabstand und Radius passen nicht zusammen.",
              "The car is too wide for this turning radius: width, wheelbase and radius do not fit together."},
             {NoAngle, Turning::Radius,
              "Breite, Achsenabstand und Radius passen nicht zusammen: Aus ihnen ergibt sich kein Drehwinkel.",
              "Width, wheelbase and radius do not fit together: no turning angle follows from them."},
             {RadiusTooSmall, Turning::Radius, "Der Radius ist zu klein für Breite und Achsenabstand dieses Autos.",
              "The turning radius is too small for this car's width and wheelbase."},
             {TooFarSideways, Turning::Radius,
              "Breite und Sicherheitsabstand sind zusammen zu groß für diesen Radius: Zwei Bögen bringen das Auto "
              "nicht so weit zur Seite.",
              "Width and safety distance together are too large for this radius: two arcs cannot move the car that "
              "far sideways."},
             {TooLarge, Turning::Circle,
              "Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?",
              "The dimensions give figures too large for a guide. Are the units right (mm)?"},
         }) {
        EXPECT_EQ(explanation(failure, turning, kDe), german);
        EXPECT_EQ(explanation(failure, turning, kEn), english);
    }
}

TEST(FitLine, SpareOrMissingInEachLanguage) {
    struct Case {
        bool fits;
        // An amount without a sign, for what is spare as well as for what is missing; the flag
        // before it decides which of the two the sentence says.
        double millimetres;
        std::string german;
        std::string english;
    };
    // Zero millimetres to spare still counts as fitting. German needs the singular for exactly 1
    // mm, "es fehlt" instead of "es fehlen", while the English sentence has no verb to change. The
    // largest value lies just above 2 to the power of 53, where doubles are two apart, and must be
    // printed to its last digit without an exponent.
    for (const auto& [fits, millimetres, german, english] : std::vector<Case>{
             {true, 584, "Passt: 584 mm Luft", "Fits: 584 mm to spare"},
             {true, 0, "Passt: 0 mm Luft", "Fits: 0 mm to spare"},
             {false, 416, "Zu kurz: es fehlen 416 mm", "Too short: 416 mm missing"},
             {false, 1, "Zu kurz: es fehlt 1 mm", "Too short: 1 mm missing"},
             {false, 9007199254740994, "Zu kurz: es fehlen 9007199254740994 mm",
              "Too short: 9007199254740994 mm missing"},
         }) {
        EXPECT_EQ(fitLine(fits, millimetres, kDe), german);
        EXPECT_EQ(fitLine(fits, millimetres, kEn), english);
    }
}

TEST(Hints, EachKindInEachLanguage) {
    using enum Field;
    // The last column is the whole sentence, so joining names, verb form and capitals are checked
    // together.
    struct Case {
        Hint hint;
        std::vector<Field> fields;
        // Only the grouping hint reads these two; the rows of the other kinds leave them empty.
        std::string typed, separator;
        Language language;
        std::string expected;
    };
    // Names are joined with commas and a final "und" or "and", and the verb follows their number:
    // one field looks like metres, two look like metres. In English only a name that opens the
    // sentence keeps its capital, as in "Turning circle and safety distance"; after "Negative:"
    // and in brackets it is lower case, while German nouns keep theirs. The grouping hint quotes "
    // 4,500 " without its outer spaces. Hints about swapped fields or about radius and circle get
    // an empty list, since their sentences name the fields themselves.
    for (const auto& [hint, fields, typed, separator, language, expected] : std::vector<Case>{
             {Hint::Metres, {Length, Width, Wheelbase, TurningRadius, SafetyDistance}, "", "", kDe,
              "Länge, Breite, Achsenabstand, Radius und Sicherheitsabstand sehen nach Metern aus: Die Seite rechnet "
              "in Millimetern (4,5 m = 4500 mm)."},
             {Hint::Metres, {Wheelbase}, "", "", kDe,
              "Achsenabstand sieht nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm)."},
             {Hint::Metres, {Length}, "", "", kEn,
              "Length looks like metres: the page computes in millimetres (4.5 m = 4500 mm)."},
             {Hint::Metres, {TurningCircle, SafetyDistance}, "", "", kEn,
              "Turning circle and safety distance look like metres: the page computes in millimetres (4.5 m = "
              "4500 mm)."},
             {Hint::Centimetres, {Length, Width, Wheelbase, TurningRadius}, "", "", kDe,
              "Länge, Breite, Achsenabstand und Radius sehen nach Zentimetern aus: Die Seite rechnet in Millimetern "
              "(450 cm = 4500 mm)."},
             {Hint::Centimetres, {Width}, "", "", kEn,
              "Width looks like centimetres: the page computes in millimetres (450 cm = 4500 mm)."},
             {Hint::WheelbaseNotShorter, {}, "", "", kDe,
              "Der Achsenabstand ist nicht kürzer als das Auto: Sind Felder vertauscht?"},
             {Hint::WheelbaseNotShorter, {}, "", "", kEn,
              "The wheelbase is not shorter than the car: are two fields swapped?"},
             {Hint::WidthNotSmaller, {}, "", "", kDe, "Die Breite ist nicht kleiner als die Länge: Sind Felder vertauscht?"},
             {Hint::WidthNotSmaller, {}, "", "", kEn, "The width is not less than the length: are two fields swapped?"},
             {Hint::Negative, {Width, Wheelbase, TurningRadius}, "", "", kDe,
              "Negativ: Breite, Achsenabstand und Radius. Die Maße eines Autos sind positiv."},
             {Hint::Negative, {Length, TurningCircle}, "", "", kEn,
              "Negative: length and turning circle. A car's dimensions are positive."},
             {Hint::CircleAsRadius, {}, "", "", kDe,
              "Ein Radius über 8 m ist ungewöhnlich: Ist das der Wendekreis? Dann bitte „Wendekreis“ wählen."},
             {Hint::CircleAsRadius, {}, "", "", kEn,
              "A turning radius above 8 m is unusual: is it the turning circle? Then please choose \"Turning "
              "circle\"."},
             {Hint::RadiusAsCircle, {}, "", "", kDe,
              "Ein Wendekreis unter 6 m ist ungewöhnlich: Ist das der Radius? Dann bitte „Radius“ wählen."},
             {Hint::RadiusAsCircle, {}, "", "", kEn,
              "A turning circle below 6 m is unusual: is it the turning radius? Then please choose \"Turning "
              "radius\"."},
             {Hint::Metres, {Length, Gap}, "", "", kDe,
              "Länge und Parklücke sehen nach Metern aus: Die Seite rechnet in Millimetern (4,5 m = 4500 mm)."},
             {Hint::Centimetres, {Gap}, "", "", kEn,
              "Gap looks like centimetres: the page computes in millimetres (450 cm = 4500 mm)."},
             {Hint::Grouping, {Length}, " 4,500 ", ",", kDe,
              "„4,500“ (Länge) liest die Seite als Dezimalzahl: „,“ trennt hier die Nachkommastellen. Tausender bitte "
              "ohne Trennzeichen eingeben."},
             {Hint::Grouping, {Length}, "4.500", ".", kEn,
              "The page reads \"4.500\" (length) as a decimal: \".\" separates the decimals here. Please type "
              "thousands without a separator."},
         }) {
        // The qualified name is needed because the loop variable hint hides the function of the
        // same name.
        EXPECT_EQ(wording::hint(hint, fields, typed, separator, language), expected);
    }
}

// An empty list would leave these four sentences without a subject, so they must refuse it. The
// remaining kinds accept one, as the table above shows.
TEST(Hints, ThoseThatNameFieldsNeedSome) {
    for (const Hint hint : {Hint::Metres, Hint::Centimetres, Hint::Negative, Hint::Grouping}) {
        // Typed text and separator are filled in, so the grouping hint has nothing missing but its
        // field, and the exception can be put down to the empty list.
        EXPECT_THROW(wording::hint(hint, {}, "4,500", ",", kDe), std::invalid_argument);
    }
}

}  // namespace
}  // namespace wording
