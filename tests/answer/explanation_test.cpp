// A failed click's plain words together with their cause: the answer the core gave for
// the texts, the field or the step the explanation tells of.

#include "answer/explanation.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/answer.h"

namespace answer {
namespace {

using wording::Field;
using wording::Turning;

constexpr auto kDe = wording::Language::German;
constexpr auto kEn = wording::Language::English;
// A text too long to be quoted whole, and the part of it that is.
const std::string kSeventyNinesAndX = std::string(70, '9').append("x");
const std::string kSixtyNines(60, '9');

struct Case {
    std::array<std::string, 5> texts;  // L, B, la, R, d
    Turning turning;
    std::string separator;
    wording::Language language;
    std::optional<Field> field;  // none: the calculation failed
    std::string explanation;
};

Answer clickOn(const Texts& texts, const std::string& separator, Turning turning) {
    if (turning == Turning::Radius) return answerFor(texts, separator);
    return answerForAdjusted(texts, separator, [](calc::ParkingInputs& inputs) { inputs.R /= 2; });
}

Texts viewed(const std::array<std::string, 5>& texts) { return {texts[0], texts[1], texts[2], texts[3], texts[4]}; }

const std::vector<Case> kCases{
    // Texts that are not numbers, named in the order the core reads them: la before B.
    {{"abc", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length, "Länge: „abc“ ist keine Zahl."},
    {{"4500", "abc", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Width, "Breite: „abc“ ist keine Zahl."},
    {{"4500", "y", "x", "5500", "500"}, Turning::Radius, ",", kDe, Field::Wheelbase,
     "Achsenabstand: „x“ ist keine Zahl."},
    {{"4500", "1800", "2700", "55OO", "500"}, Turning::Radius, ",", kDe, Field::TurningRadius,
     "Radius: „55OO“ ist keine Zahl."},
    {{"4500", "1800", "2700", "55OO", "500"}, Turning::Circle, ",", kDe, Field::TurningCircle,
     "Wendekreis: „55OO“ ist keine Zahl."},
    {{"4500", "1800", "2700", "5500", ""}, Turning::Radius, ",", kDe, Field::SafetyDistance,
     "Sicherheitsabstand: Das Feld ist leer, bitte eine Zahl eingeben."},
    {{"  ", "", "", "", ""}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: Das Feld ist leer, bitte eine Zahl eingeben."},
    {{"\u00A0\u3000", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kEn, Field::Length,
     "Length: the field is empty, please enter a number."},
    {{"\u200B", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „\u200B“ ist keine Zahl."},
    {{"4500", "1800", "2700", "5500", "1e400"}, Turning::Radius, ",", kDe, Field::SafetyDistance,
     "Sicherheitsabstand: „1e400“ ist zu groß."},
    {{"4500", "1800", kSeventyNinesAndX, "5500", "500"}, Turning::Radius, ",", kDe, Field::Wheelbase,
     "Achsenabstand: „" + kSixtyNines + "…“ ist keine Zahl."},
    // A number typed with the other decimal separator is told which one counts.
    {{"4500.5", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „4500.5“ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“."},
    {{" -.5E+3 ", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „ -.5E+3 “ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“."},
    {{"4500", "1800,5", "2700", "5500", "500"}, Turning::Radius, ".", kEn, Field::Width,
     "Width: \"1800,5\" is not a number. The decimal separator here is \".\"."},
    {{"4,5", "1800", "2700", "5500", "500"}, Turning::Radius, ".", kEn, Field::Length,
     "Length: \"4,5\" is not a number. The decimal separator here is \".\"."},
    {{"4.5e", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „4.5e“ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“."},
    // Digits grouped by the other separator: thousands, or the other decimal separator?
    {{"4,284", "1800", "2700", "5500", "500"}, Turning::Radius, ".", kEn, Field::Length,
     "Length: \"4,284\" is not a number. Did you mean 4284 or 4.284? Please type it without a thousands separator; "
     "the decimal separator here is \".\"."},
    {{"4500", "1800", "2700", " -5.450 ", "500"}, Turning::Circle, ",", kDe, Field::TurningCircle,
     "Wendekreis: „ -5.450 “ ist keine Zahl. Meinten Sie -5450 oder -5,450? Bitte ohne Tausendertrennzeichen "
     "eingeben; das Dezimaltrennzeichen ist hier „,“."},
    {{"4500", "1800", "2700", "5500", "1.234.567"}, Turning::Radius, ",", kDe, Field::SafetyDistance,
     "Sicherheitsabstand: „1.234.567“ ist keine Zahl."},
    {{"4284.5", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „4284.5“ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“."},
    // Not a number with either separator: no word of it.
    {{".", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length, "Länge: „.“ ist keine Zahl."},
    {{"1.2.3", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „1.2.3“ ist keine Zahl."},
    {{"4.5 m", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „4.5 m“ ist keine Zahl."},
    {{"\t4.5", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, Field::Length,
     "Länge: „\t4.5“ ist keine Zahl."},
    {{"abc", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kEn, Field::Length,
     "Length: \"abc\" is not a number."},
    // Negative dimensions, not the step they broke.
    {{"4500", "-1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, std::nullopt,
     "Breite ist negativ: Die Maße eines Autos sind positiv."},
    {{"4500", "-1800", "2700", "11000", "-500"}, Turning::Circle, ",", kEn, std::nullopt,
     "Width and safety distance are negative: a car's dimensions are positive."},
    // Each step of the calculation that can fail, told apart by what its working reached.
    {{"4500", "1800", "2700", "2600", "500"}, Turning::Radius, ",", kDe, std::nullopt,
     "Der Radius muss größer sein als der Achsenabstand."},
    {{"4500", "1800", "2700", "2600", "500"}, Turning::Radius, ",", kEn, std::nullopt,
     "The turning radius must be larger than the wheelbase."},
    {{"4500", "1800", "2700", "5200", "500"}, Turning::Circle, ",", kDe, std::nullopt,
     "Der Wendekreis muss größer sein als der doppelte Achsenabstand."},
    {{"4500", "1800", "1000", "1000", "500"}, Turning::Radius, ",", kDe, std::nullopt,
     "Für diesen Radius ist das Auto zu breit: Breite, Achsenabstand und Radius passen nicht zusammen."},
    {{"4000", "1200", "800", "1000", "300"}, Turning::Radius, ",", kDe, std::nullopt,
     "Breite, Achsenabstand und Radius passen nicht zusammen: Aus ihnen ergibt sich kein Drehwinkel."},
    {{"4500", "1800", "2700", "2700", "500"}, Turning::Radius, ",", kDe, std::nullopt,
     "Der Radius ist zu klein für Breite und Achsenabstand dieses Autos."},
    {{"4500", "1800", "2700", "3000", "0"}, Turning::Radius, ",", kDe, std::nullopt,
     "Breite und Sicherheitsabstand sind zusammen zu groß für diesen Radius: Zwei Bögen bringen das Auto nicht so "
     "weit zur Seite."},
    {{"4500", "1800", "2700", "2e9", "2e9"}, Turning::Radius, ",", kDe, std::nullopt,
     "Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?"},
    {{"1e39", "1800", "2700", "5500", "500"}, Turning::Radius, ",", kDe, std::nullopt,
     "Die Maße ergeben Zahlen, die für eine Anleitung zu groß sind. Stimmen die Einheiten (mm)?"},
    // An overflow tells of the size even where the step it stopped at has words of its own.
    {{"1,7e308", "1e308", "0", "1e308", "0"}, Turning::Radius, ",", kEn, std::nullopt,
     "The dimensions give figures too large for a guide. Are the units right (mm)?"},
};

TEST(Explanation, TheFieldOrTheStepThatFailed) {
    for (const Case& c : kCases) {
        const Texts texts = viewed(c.texts);
        const Answer answer = clickOn(texts, c.separator, c.turning);
        const auto explained = explanation(answer, texts, c.separator, c.turning, c.language);
        ASSERT_TRUE(explained) << c.explanation;
        EXPECT_EQ(explained->field, c.field) << c.explanation;
        EXPECT_EQ(explained->text, c.explanation);
    }
}

// The fields a failure is about, for the page to mark: the one not read, the negative
// ones, or those beyond any car when the figures grew too large for a guide.
TEST(Explanation, TheFieldsToMark) {
    struct Marked {
        std::array<std::string, 5> texts;
        std::vector<Field> marked;
    };
    for (const auto& [texts, marked] : std::vector<Marked>{
             {{"4500", "abc", "2700", "5500", "500"}, {Field::Width}},
             {{"4500", "1800", "2700", "5500", "1e400"}, {Field::SafetyDistance}},
             {{"1e25", "1800", "2700", "5500", "500"}, {Field::Length}},
             {{"4284000000", "1800", "2700", "5500", "500"}, {Field::Length}},
             {{"1e39", "1800", "2700", "5500", "500"}, {Field::Length}},
             {{"4500", "1800", "2700", "2e9", "2e9"}, {Field::TurningRadius, Field::SafetyDistance}},
             {{"1,7e308", "1e308", "0", "1e308", "0"}, {Field::Length, Field::Width, Field::TurningRadius}},
             {{"4500", "-1800", "-2700", "5500", "500"}, {Field::Width, Field::Wheelbase}},
             // A step that failed on dimensions of a car: no field is to blame alone.
             {{"4500", "1800", "2700", "2600", "500"}, {}},
             {{"4500", "1800", "2700", "3000", "0"}, {}},
         }) {
        const Texts viewedTexts = viewed(texts);
        const auto explained = explanation(answerFor(viewedTexts, ","), viewedTexts, ",", Turning::Radius, kDe);
        ASSERT_TRUE(explained) << texts[0];
        EXPECT_EQ(explained->marked, marked) << explained->text;
    }
}

TEST(Explanation, NoneForAClickThatDidNotFail) {
    for (const Texts& texts : {Texts{"4500", "1800", "2700", "5500", "500"}, Texts{"4500", "1800", "2700", "-5500", "500"},
                               Texts{"4500", "-1000", "-2000", "-2000", "2000"}}) {
        EXPECT_EQ(explanation(answerFor(texts, ","), texts, ",", Turning::Radius, kDe), std::nullopt) << texts[3];
    }
}

TEST(Explanation, RefusesAnAnswerOfOtherTexts) {
    const Answer unread = answerFor({"abc", "1800", "2700", "5500", "500"}, ",");
    EXPECT_THROW(explanation(unread, {"4500", "1800", "2700", "5500", "500"}, ",", Turning::Radius, kDe),
                 std::invalid_argument);
}

}  // namespace
}  // namespace answer
