// The decimal separator the environment's locale gives, and the process's own locale
// left as it was: parkcalc's stays the C locale, the window's the one Qt took.

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "regional/decimal_separator.h"

namespace {

// The variables a case sets, all others of the locale's unset.
struct SeparatorCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    std::string separator;
};

class DecimalSeparator : public testing::TestWithParam<SeparatorCase> {
protected:
    void SetUp() override {
        setenv("LOCPATH", TEST_LOCALES, 1);
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : GetParam().environment) setenv(name, value, 1);
    }
};

TEST_P(DecimalSeparator, IsTheLocalesLeavingTheProcessInItsOwn) {
    for (const char* own : {"C", "de_DE.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_ALL, own), nullptr) << own;
        EXPECT_EQ(regional::decimalSeparator(), GetParam().separator) << "in " << own;
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), own);
    }
    std::setlocale(LC_ALL, "C");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalSeparator,
    testing::Values(SeparatorCase{"german", {{"LC_ALL", "de_DE.UTF-8"}}, ","},
                    SeparatorCase{"two_bytes", {{"LC_ALL", "ps_AF.UTF-8"}}, "\xD9\xAB"},  // U+066B
                    SeparatorCase{"c_locale", {{"LC_ALL", "C.UTF-8"}}, "."},
                    SeparatorCase{"numbers_alone", {{"LANG", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, ","},
                    SeparatorCase{"all_beats_numbers", {{"LC_ALL", "C.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, "."},
                    // The numbers' category is all that is read: another's missing
                    // locale does not stop it.
                    SeparatorCase{"other_category_missing", {{"LANG", "de_DE.UTF-8"}, {"LC_CTYPE", "xx_XX.UTF-8"}},
                                  ","},
                    SeparatorCase{"not_installed", {{"LC_ALL", "xx_XX.UTF-8"}}, "."},
                    SeparatorCase{"nothing_set", {}, "."}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
