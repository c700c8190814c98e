// "Passt es?": the fit of the typical car into a gap, with its line.

#include "answer/gap_fit.h"

#include <charconv>
#include <cmath>
#include <optional>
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
             {"7.000", lmin, "EConvertError", false, 0, "Parklücke: „7.000“ ist keine Zahl."},
             {"1e400", lmin, "EOverflow", false, 0, "Parklücke: „1e400“ ist zu groß."},
             {kSeventyNinesAndX, lmin, "EConvertError", false, 0,
              "Parklücke: „" + kSixtyNines + "…“ ist keine Zahl."},
         }) {
        const GapFit fit = gapFit(gap, ",", minimumSpace);
        EXPECT_EQ(fit.failure ? std::optional(fit.failure->kind) : std::nullopt, failure) << gap;
        EXPECT_EQ(fit.fits, fits) << gap;
        EXPECT_EQ(fit.millimetres, millimetres) << gap;
        EXPECT_EQ(fitLine(fit, gap, kDe), line);
    }
}

TEST(GapFit, TheCoresMessageAndTheEnglishLine) {
    const double lmin = typicalMinimumSpace();
    const GapFit unread = gapFit("abc", ",", lmin);
    ASSERT_TRUE(unread.failure);
    EXPECT_EQ(unread.failure->message, "'abc' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(fitLine(unread, "abc", kEn), "Gap: \"abc\" is not a number.");
    EXPECT_EQ(fitLine(gapFit("1e400", ",", lmin), "1e400", kEn), "Gap: \"1e400\" is too large.");
    EXPECT_EQ(fitLine(gapFit("6000", ",", lmin), "6000", kEn), "Too short: 416 mm missing");
    EXPECT_EQ(fitLine(gapFit("7000", ",", lmin), "7000", kEn), "Fits: 584 mm to spare");
}

}  // namespace
}  // namespace answer
