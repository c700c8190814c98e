// "Passt es?": the fit of the typical car into a gap, with its line.

#include "answer/gap_fit.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/answer.h"

namespace answer {
namespace {

constexpr auto kDe = wording::Language::German;
constexpr auto kEn = wording::Language::English;
// A text too long to be quoted whole, and the part of it that is.
const std::string kSeventyNinesAndX = std::string(70, '9').append("x");
const std::string kSixtyNines(60, '9');

// The typical car's minimum space as the core stored it.
double typicalMinimumSpace() { return *answerFor({"4500", "1800", "2700", "5500", "500"}, ",").working.Lmin; }

// The shortest text that reads back as the double, with a decimal comma.
std::string commaText(double value) {
    char text[32];
    std::string written(text, std::to_chars(text, text + sizeof text, value).ptr);
    written[written.find('.')] = ',';
    return written;
}

struct Case {
    std::string gap;
    double minimumSpace;
    std::optional<std::string> failure;  // the core's kind, when the gap is not a number
    bool fits;
    double millimetres;
    std::string line;
};

TEST(GapFit, TheWholeMillimetresTowardTheSafeSide) {
    const double lmin = typicalMinimumSpace();
    ASSERT_EQ(lmin, 6415.18947747801);
    for (const auto& [gap, minimumSpace, failure, fits, millimetres, line] : std::vector<Case>{
             {"7000", lmin, std::nullopt, true, 584, "Passt: 584 mm Luft"},
             {"6000", lmin, std::nullopt, false, 416, "Zu kurz: es fehlen 416 mm"},
             {" 7000 ", lmin, std::nullopt, true, 584, "Passt: 584 mm Luft"},
             {"7e3", lmin, std::nullopt, true, 584, "Passt: 584 mm Luft"},
             {"6416", lmin, std::nullopt, true, 0, "Passt: 0 mm Luft"},
             {"6415", lmin, std::nullopt, false, 1, "Zu kurz: es fehlt 1 mm"},
             {"6415,2", lmin, std::nullopt, true, 0, "Passt: 0 mm Luft"},
             {"6415,1", lmin, std::nullopt, false, 1, "Zu kurz: es fehlt 1 mm"},
             {"-1", lmin, std::nullopt, false, 6417, "Zu kurz: es fehlen 6417 mm"},
             // At the boundary: the minimum space itself fits, one unit below it misses.
             {commaText(lmin), lmin, std::nullopt, true, 0, "Passt: 0 mm Luft"},
             {commaText(std::nextafter(lmin, 0)), lmin, std::nullopt, false, 1, "Zu kurz: es fehlt 1 mm"},
             // From the exact difference: 2^53 - 0.25 and 2^53 + 0.25 both round to 2^53,
             // 2^52 + 0.5 is a tie.
             {"9007199254740992", 0.25, std::nullopt, true, 9007199254740991, "Passt: 9007199254740991 mm Luft"},
             {"-0,25", 9007199254740992, std::nullopt, false, 9007199254740994,
              "Zu kurz: es fehlen 9007199254740994 mm"},
             {"4503599627370497", 0.5, std::nullopt, true, 4503599627370496, "Passt: 4503599627370496 mm Luft"},
             // 2^53 + 2 - (2 + 2^-51): the bits below the larger's last one borrow.
             {"9007199254740994", 0x1.0000000000001p1, std::nullopt, true, 9007199254740991,
              "Passt: 9007199254740991 mm Luft"},
             // 2^60 -+ a part far below its last bit: the next whole double, 128 below or 256 above.
             {"1152921504606846976", 0x1p-60, std::nullopt, true, 1152921504606846848,
              "Passt: 1152921504606846848 mm Luft"},
             {"-0,000001", 0x1p60, std::nullopt, false, 1152921504606847232,
              "Zu kurz: es fehlen 1152921504606847232 mm"},
             // The least subnormal missing, or to spare; a difference beyond the double range.
             {"0", 0x1p-1074, std::nullopt, false, 1, "Zu kurz: es fehlt 1 mm"},
             {"0", -0x1p-1074, std::nullopt, true, 0, "Passt: 0 mm Luft"},
             {"-1e308", 1e308, std::nullopt, false, HUGE_VAL, "Zu kurz: es fehlen inf mm"},
             // Not a number: the line quotes it, the core's failure stays beside it.
             {"abc", lmin, "EConvertError", false, 0, "Parklücke: „abc“ ist keine Zahl."},
             {"7.000", lmin, "EConvertError", false, 0,
              "Parklücke: „7.000“ ist keine Zahl. Meinten Sie 7000 oder 7,000? Bitte ohne Tausendertrennzeichen "
              "eingeben; das Dezimaltrennzeichen ist hier „,“."},
             {"7000.5", lmin, "EConvertError", false, 0,
              "Parklücke: „7000.5“ ist keine Zahl. Das Dezimaltrennzeichen ist hier „,“."},
             {"1e400", lmin, "EOverflow", false, 0, "Parklücke: „1e400“ ist zu groß."},
             {kSeventyNinesAndX, lmin, "EConvertError", false, 0,
              "Parklücke: „" + kSixtyNines + "…“ ist keine Zahl."},
         }) {
        const GapFit fit = gapFit(gap, ",", minimumSpace);
        EXPECT_EQ(fit.failure ? std::optional(fit.failure->kind) : std::nullopt, failure) << gap;
        EXPECT_EQ(fit.fits, fits) << gap;
        EXPECT_EQ(fit.millimetres, millimetres) << gap;
        EXPECT_EQ(fitLine(fit, gap, ",", kDe), line);
    }
}

TEST(GapFit, TheCoresMessageAndTheEnglishLine) {
    const double lmin = typicalMinimumSpace();
    const GapFit unread = gapFit("abc", ",", lmin);
    ASSERT_TRUE(unread.failure);
    EXPECT_EQ(unread.failure->message, "'abc' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(fitLine(unread, "abc", ",", kEn), "Gap: \"abc\" is not a number.");
    EXPECT_EQ(fitLine(gapFit("1e400", ",", lmin), "1e400", ",", kEn), "Gap: \"1e400\" is too large.");
    EXPECT_EQ(fitLine(gapFit("6000", ",", lmin), "6000", ",", kEn), "Too short: 416 mm missing");
    EXPECT_EQ(fitLine(gapFit("7000", ",", lmin), "7000", ",", kEn), "Fits: 584 mm to spare");
}

// "Passt es?" for the click on texts, read with the separator, with the gap's text, as
// the page asks it.
FitWords fitOfClick(const std::array<std::string, 5>& texts, const std::string& gap, const std::string& separator,
                    wording::Language language, wording::Kerb kerb = wording::Kerb::Right) {
    const Texts viewedTexts{texts[0], texts[1], texts[2], texts[3], texts[4]};
    const Answer answer = answerFor(viewedTexts, separator);
    const Gap read = readGap(gap, separator);
    return fitWords(answer, read, manoeuvreFigures(answer, read), wording::Turning::Radius, gap, separator, language,
                    kerb);
}

// A verdict only for a gap of at least 0 and a car that the inputs make, with a guide:
// in how many moves, and where to stop for one, from the manoeuvre's figures; the
// exact minimum beside the guide's whole millimetres wherever one move is not enough.
TEST(FitWords, AVerdictOnlyForACarAndAGap) {
    using enum FitVerdict;
    struct Words {
        std::array<std::string, 5> texts;  // L, B, la, R, d
        std::string gap;
        wording::Language language;
        FitVerdict verdict;
        std::string line;
    };
    const std::array<std::string, 5> typical{"4500", "1800", "2700", "5500", "500"};
    for (const auto& [texts, gap, language, verdict, line] : std::vector<Words>{
             {typical, "7000", kDe, Fits,
              "Passt in einem Zug: Halten Sie mit Ihrem Heck 1184 mm hinter dem Heck des Fahrzeugs rechts von Ihnen – "
              "vorne und hinten bleiben je 292 mm."},
             {typical, "6416", kEn, Fits,
              "Fits in one move: stop with your rear 892 mm behind the rear of the car on your right – 0 mm remain in "
              "front and behind."},
             // Between the guide's 6415 mm and the exact 6415.19 mm: said as such.
             {typical, "6415", kDe, InMoves,
              "Passt in 3 Zügen, vor und zurück; es passt in einem Zug ab 6415,2 mm (die Anleitung nennt abgerundet "
              "6415 mm)."},
             {typical, "6000", kEn, InMoves,
              "Fits in 3 moves, forward and back; it fits in one move from 6415.2 mm (the guide gives 6415 mm, rounded "
              "down)."},
             {typical, "4600", kDe, TooShort,
              "Zu kurz, auch in mehreren Zügen: Es passt in 5 Zügen ab 5219 mm, in 3 Zügen ab 5542 mm, in einem Zug ab "
              "6415,2 mm (die Anleitung nennt abgerundet 6415 mm)."},
             {typical, "0", kDe, TooShort, "Zu kurz: Die Lücke ist nicht länger als Ihr Auto."},
             {typical, "-1", kDe, Refused, "Parklücke: „-1“ ist negativ. Bitte die Länge der Lücke eingeben."},
             {typical, "-0,5", kEn, Refused, "Gap: \"-0,5\" is negative. Please enter the gap's length."},
             {typical, "abc", kDe, Refused, "Parklücke: „abc“ ist keine Zahl."},
             {typical, "1e400", kDe, Refused, "Parklücke: „1e400“ ist zu groß."},
             {typical, "1e300", kEn, Refused, "Gap: \"1e300\" is too large."},
             // A gap in metres or centimetres gets no verdict on its millimetres.
             {typical, "6,0", kDe, NoVerdict, "Passt es? Dazu keine Antwort: Bitte die Parklücke in Millimetern eingeben."},
             {typical, "640", kEn, NoVerdict, "Does it fit? No answer: please enter the gap in millimetres."},
             // A car in metres or centimetres is not the car the verdict would be about.
             {{"4,5", "1,8", "2,7", "5,5", "0,5"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Bitte die Maße des Autos in Millimetern eingeben."},
             {{"4500", "1800", "2700", "5500", "0,5"}, "7000", kEn, NoVerdict,
              "Does it fit? No answer: please enter the car's dimensions in millimetres."},
             {{"450", "180", "270", "550", "50"}, "6,0", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Bitte die Maße des Autos in Millimetern eingeben."},
             // Inputs that make no car, whatever the guide printed.
             {{"0", "1800", "2700", "5500", "500"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Länge muss größer als 0 sein."},
             {{"-4284", "1800", "2700", "5500", "500"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Länge muss größer als 0 sein."},
             {{"4500", "-1800", "2700", "5500", "500"}, "7000", kEn, NoVerdict,
              "Does it fit? No answer: width must be greater than 0."},
             {{"4500", "0", "-2700", "-5500", "500"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Breite, Achsenabstand und Radius müssen größer als 0 sein."},
             {{"4500", "1800", "4500", "5500", "500"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Der Achsenabstand muss kürzer sein als das Auto."},
             {{"4500", "4500", "2700", "5500", "500"}, "7000", kEn, NoVerdict,
              "Does it fit? No answer: the width must be less than the length."},
             // A guide that failed, whose inputs fit no car, or that turns beyond a quarter.
             {{"4500", "1800", "2700", "2e9", "2e9"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Für diese Maße gibt es keine Anleitung."},
             {{"4500", "1800", "2700", "2600", "500"}, "7000", kEn, NoVerdict,
              "Does it fit? No answer: these dimensions give no guide."},
             {{"4500", "1800", "2700", "3300", "500"}, "7000", kDe, NoVerdict,
              "Passt es? Dazu keine Antwort: Um 90 Grad oder mehr dreht kein Auto in einem Zug."},
             // The gap's own refusal comes first.
             {{"0", "1800", "2700", "5500", "500"}, "-1", kDe, Refused,
              "Parklücke: „-1“ ist negativ. Bitte die Länge der Lücke eingeben."},
         }) {
        const FitWords words = fitOfClick(texts, gap, ",", language);
        EXPECT_EQ(words.verdict, verdict) << line;
        EXPECT_EQ(words.line, line);
    }
}

TEST(FitWords, OnTheLeftTheCarOnTheLeft) {
    EXPECT_EQ(fitOfClick({"4500", "1800", "2700", "5500", "500"}, "7000", ",", kDe, wording::Kerb::Left).line,
              "Passt in einem Zug: Halten Sie mit Ihrem Heck 1184 mm hinter dem Heck des Fahrzeugs links von Ihnen – "
              "vorne und hinten bleiben je 292 mm.");
}

TEST(FitWords, AGapTypedWithThousandsInEnglishIsAskedAbout) {
    const FitWords words = fitOfClick({"4500", "1800", "2700", "5500", "500"}, "6,500", ".", kEn);
    EXPECT_EQ(words.verdict, FitVerdict::Refused);
    EXPECT_EQ(words.line, "Gap: \"6,500\" is not a number. Did you mean 6500 or 6.500? Please type it without a "
                          "thousands separator; the decimal separator here is \".\".");
    ASSERT_TRUE(words.fit.failure);
    EXPECT_EQ(words.fit.failure->message, "'6,500' ist kein gültiger Fließkommawert.");
}

TEST(FitWords, OnlyForTextsThatWereRead) {
    const Answer unread = answerFor({"abc", "1800", "2700", "5500", "500"}, ",");
    const Gap gap = readGap("7000", ",");
    EXPECT_THROW(fitWords(unread, gap, manoeuvreFigures(unread, gap), wording::Turning::Radius, "7000", ",", kDe,
                          wording::Kerb::Right),
                 std::invalid_argument);
}

}  // namespace
}  // namespace answer
