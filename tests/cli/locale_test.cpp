// What parkcalc writes for programs is the same bytes whatever the user's locale: only
// the decimal separator of the texts read comes from it.

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kLocales = "LOCPATH=" PARKCALC_TEST_LOCALES;
const Strings kCLocale{"LC_ALL=C.UTF-8", kLocales};

// Cars of every path: the normal one, the error line with a turn, a failure after two
// lines and one that is not read.
const std::vector<Strings> kCars{{"4500", "1800", "2700", "5500", "500"},
                                 {"4500", "-1000", "-2000", "-2000", "2000"},
                                 {"4500", "1800", "2700", "2e9", "2e9"},
                                 {"4500", "x", "2700", "5500", "500"}};

Strings with(Strings options, const Strings& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    return options;
}

std::string generatedRecords() {
    const Finished generated = runProgram(MAKE_BATCH_RECORDS_PATH, {"3000"}, {"", "", ""}, {});
    EXPECT_EQ(generated.status, 0);
    return generated.out;
}

struct LocaleCase {
    const char* name;
    Strings environment;
};

class EveryLocale : public testing::TestWithParam<LocaleCase> {
protected:
    Finished run(const Strings& arguments, const Strings& environment, const std::string& input = "") {
        return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, environment);
    }
    // The run in the case's locale gives the bytes of the C locale's.
    void expectAsInTheCLocale(const Strings& arguments, const std::string& input = "") {
        const Finished inC = run(arguments, kCLocale, input);
        const Finished inLocale = run(arguments, GetParam().environment, input);
        EXPECT_EQ(inLocale.status, inC.status) << testing::PrintToString(arguments);
        EXPECT_TRUE(inLocale.out == inC.out)
            << testing::PrintToString(arguments) << ": from byte "
            << std::mismatch(inLocale.out.begin(), inLocale.out.end(), inC.out.begin(), inC.out.end()).first -
                   inLocale.out.begin();
        EXPECT_EQ(inLocale.err, inC.err) << testing::PrintToString(arguments);
    }
};

TEST_P(EveryLocale, GivesTheBytesOfTheCLocale) {
    for (const Strings& car : kCars) {
        expectAsInTheCLocale(car);
        expectAsInTheCLocale(with({"--json"}, car));
        expectAsInTheCLocale(with({"--svg", "-"}, car));
    }
    const std::string records = generatedRecords();
    std::string csvRecords = records;
    std::replace(csvRecords.begin(), csvRecords.end(), '\t', ';');
    expectAsInTheCLocale({"--batch", "--separator", ","}, records);
    expectAsInTheCLocale({"--batch", "--csv", "--separator", ","}, csvRecords);
}

// As a user's viewer would show it: the drawing written to a file renders.
TEST_P(EveryLocale, DrawingRenders) {
    const std::string folder = testing::TempDir() + "parkcalc_locale_" + std::to_string(getpid());
    const std::string svg = folder + ".svg", png = folder + ".png";
    const Finished drawn = run(with({"--svg", svg}, kCars.front()), GetParam().environment);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(contents(svg), run(with({"--svg", "-"}, kCars.front()), kCLocale).out);
    const Finished render = runProgram(RSVG_CONVERT_PATH, {"--format=png", "--output", png, svg}, {"", "", ""}, {});
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(contents(png).starts_with("\x89PNG\r\n\x1A\n"));
    unlink(svg.c_str());
    unlink(png.c_str());
}

// The locale's own separator still reads the texts.
TEST_P(EveryLocale, ReadsTextsWithItsSeparator) {
    const bool pashto = std::string(GetParam().name).starts_with("ps_AF");
    const std::string separator = pashto ? "\xD9\xAB" : ",";
    const Finished inLocale = run({"--json", "4500" + separator + "0", "1800", "2700", "5500", "500"},
                                  GetParam().environment);
    EXPECT_EQ(inLocale.status, 0);
    EXPECT_EQ(inLocale.out, run(with({"--json"}, kCars.front()), kCLocale).out);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, EveryLocale,
    testing::Values(LocaleCase{"de_DE", {"LC_ALL=de_DE.UTF-8", kLocales}},
                    LocaleCase{"fr_FR", {"LC_ALL=fr_FR.UTF-8", kLocales}},
                    LocaleCase{"tr_TR", {"LC_ALL=tr_TR.UTF-8", kLocales}},
                    LocaleCase{"ps_AF", {"LC_ALL=ps_AF.UTF-8", kLocales}},
                    // The numbers' category alone, as a desktop sets it for a user who
                    // reads English but writes German figures.
                    LocaleCase{"de_DE_numbers_only", {"LANG=C.UTF-8", "LC_NUMERIC=de_DE.UTF-8", kLocales}},
                    LocaleCase{"ps_AF_numbers_only", {"LANG=C.UTF-8", "LC_NUMERIC=ps_AF.UTF-8", kLocales}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
