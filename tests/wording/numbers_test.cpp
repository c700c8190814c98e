/*
 * Checks how numbers become text: doubles with at most one decimal, with a comma in German and a
 * point in English, and whole numbers without grouping. The table of decimals runs twice, the
 * second time under a German global locale, so formatting that follows the host's locale would
 * show.
 */
#include "wording/numbers.h"

#include <clocale>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wording {
namespace {

struct Case {
    double value;
    // A value that is not whole keeps its decimal even when it rounds to a whole one: 4.96 gives
    // 5,0 and 0.02 gives 0,0.
    std::string german;
    std::string english;
};

// One decimal, rounded exactly (ties to even on the binary value), none when whole.
const std::vector<Case> kDecimals{
    {500, "500", "500"},       {4.5, "4,5", "4.5"},     {12.25, "12,2", "12.2"}, {0.35, "0,3", "0.3"},
    {4.96, "5,0", "5.0"},      {-0.5, "-0,5", "-0.5"},  {0.02, "0,0", "0.0"},    {1e21, "1000000000000000000000", "1000000000000000000000"},
};

void expectDecimals() {
    for (const auto& [value, german, english] : kDecimals) {
        EXPECT_EQ(decimalNumber(value, Language::German), german) << value;
        EXPECT_EQ(decimalNumber(value, Language::English), english) << value;
    }
}

TEST(Numbers, DecimalsInEachLanguage) { expectDecimals(); }

TEST(Numbers, WholeNumbersWithAllTheirDigits) {
    EXPECT_EQ(wholeNumber(584), "584");
    EXPECT_EQ(wholeNumber(9007199254740991), "9007199254740991");
    EXPECT_EQ(wholeNumber(1e22), "10000000000000000000000");
    EXPECT_EQ(wholeNumber(-6417), "-6417");
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be one either.
    EXPECT_EQ(std::string(Figure(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(std::string(Figure(0)), "0");
}

// A German locale (made for the tests, see CMakeLists.txt) changes no number.
TEST(Numbers, NoLocaleOfTheHost) {
    // Set before the locale is created, since the C library looks the name up under this path.
    setenv("LOCPATH", WORDING_TEST_LOCALES, 1);
    const std::locale previous;
    std::locale::global(std::locale("de_DE.UTF-8"));
    // Proves that the German locale is in force; otherwise the checks below would pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_STREQ(std::localeconv()->thousands_sep, ".");
    expectDecimals();
    EXPECT_EQ(wholeNumber(4503599627370496), "4503599627370496");
    std::locale::global(previous);
    unsetenv("LOCPATH");
}

}  // namespace
}  // namespace wording
