// The page's sentences that refuse or question what was typed: the thousands question,
// negative dimensions, a negative gap and "Passt es?" without a verdict.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wording/failures.h"
#include "wording/fields.h"
#include "wording/fit.h"

namespace wording {
namespace {

// Checks, word for word, the sentences returned when an input is questioned, refused or left
// without a verdict. A table pairs a call with the text it must give, and one loop compares the
// two byte for byte, so quotation marks, capitals and the one-character ellipsis count as much as
// the words. A second test covers the calls that must throw, because their sentence would have no
// field to name.
constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;

TEST(Refusals, EachSentenceInEachLanguage) {
    using enum Field;
    // One field and three, because the verb follows the number: "muss" for Länge alone, "müssen"
    // for all three. English also lower-cases the names after the colon, while German nouns keep
    // their capitals.
    const std::vector<Field> lengthOnly{Length}, severalNotPositive{Length, Width, TurningCircle};
    struct Case {
        std::string sentence;
        std::string expected;
    };
    // The whole table is built before the first comparison, so a call that throws here ends the
    // test with no row compared. The over-long gap is a minus sign and 70 nines, 71 characters:
    // the sentence keeps the first 60, which are the sign and 59 nines, and puts an ellipsis for
    // the rest.
    for (const auto& [sentence, expected] : std::vector<Case>{
             {thousandsQuestion("4284", "4,284", ",", kDe),
              "Meinten Sie 4284 oder 4,284? Bitte ohne Tausendertrennzeichen eingeben; das Dezimaltrennzeichen ist "
              "hier „,“."},
             {thousandsQuestion("-4284", "-4.284", ".", kEn),
              "Did you mean -4284 or -4.284? Please type it without a thousands separator; the decimal separator "
              "here is \".\"."},
             {negativeDimensions(std::vector{Width}, kDe), "Breite ist negativ: Die Maße eines Autos sind positiv."},
             {negativeDimensions(std::vector{Width, TurningRadius}, kDe),
              "Breite und Radius sind negativ: Die Maße eines Autos sind positiv."},
             {negativeDimensions(std::vector{Wheelbase}, kEn), "Wheelbase is negative: a car's dimensions are positive."},
             {negativeDimensions(std::vector{Length, Width, SafetyDistance}, kEn),
              "Length, width and safety distance are negative: a car's dimensions are positive."},
             {negativeGap("-1", kDe), "Parklücke: „-1“ ist negativ. Bitte die Länge der Lücke eingeben."},
             {negativeGap(std::string(70, '9').insert(0, "-"), kEn),
              "Gap: \"-" + std::string(59, '9') + "…\" is negative. Please enter the gap's length."},
             {noVerdict(NoVerdict::NotPositive, lengthOnly, kDe),
              "Passt es? Dazu keine Antwort: Länge muss größer als 0 sein."},
             {noVerdict(NoVerdict::NotPositive, severalNotPositive, kDe),
              "Passt es? Dazu keine Antwort: Länge, Breite und Wendekreis müssen größer als 0 sein."},
             {noVerdict(NoVerdict::NotPositive, severalNotPositive, kEn),
              "Does it fit? No answer: length, width and turning circle must be greater than 0."},
             {noVerdict(NoVerdict::WheelbaseNotShorter, {}, kDe),
              "Passt es? Dazu keine Antwort: Der Achsenabstand muss kürzer sein als das Auto."},
             {noVerdict(NoVerdict::WheelbaseNotShorter, {}, kEn),
              "Does it fit? No answer: the wheelbase must be shorter than the car."},
             {noVerdict(NoVerdict::WidthNotSmaller, {}, kDe),
              "Passt es? Dazu keine Antwort: Die Breite muss kleiner sein als die Länge."},
             {noVerdict(NoVerdict::WidthNotSmaller, {}, kEn),
              "Does it fit? No answer: the width must be less than the length."},
             {noVerdict(NoVerdict::NoGuide, {}, kDe), "Passt es? Dazu keine Antwort: Für diese Maße gibt es keine Anleitung."},
             {noVerdict(NoVerdict::NoGuide, {}, kEn), "Does it fit? No answer: these dimensions give no guide."},
             {noVerdict(NoVerdict::GapUnits, {}, kDe),
              "Passt es? Dazu keine Antwort: Bitte die Parklücke in Millimetern eingeben."},
             {noVerdict(NoVerdict::GapUnits, {}, kEn), "Does it fit? No answer: please enter the gap in millimetres."},
             {noVerdict(NoVerdict::CarUnits, {}, kDe),
              "Passt es? Dazu keine Antwort: Bitte die Maße des Autos in Millimetern eingeben."},
             {noVerdict(NoVerdict::CarUnits, {}, kEn),
              "Does it fit? No answer: please enter the car's dimensions in millimetres."},
             {noVerdict(NoVerdict::BeyondQuarterTurn, {}, kEn),
              "Does it fit? No answer: no car turns by 90 degrees or more in one move."},
         }) {
        // A mismatch does not stop the loop, so one run shows all wrong sentences. The failure
        // points here whichever row it was; the two printed texts tell which.
        EXPECT_EQ(sentence, expected);
    }
}

TEST(Refusals, ThoseThatNameFieldsNeedSome) {
    EXPECT_THROW(negativeDimensions({}, kDe), std::invalid_argument);
    // The empty list is an error because of the reason given with it: WheelbaseNotShorter and the
    // others take {} in the table above, as their sentences have fixed words.
    EXPECT_THROW(noVerdict(NoVerdict::NotPositive, {}, kEn), std::invalid_argument);
}

}  // namespace
}  // namespace wording
