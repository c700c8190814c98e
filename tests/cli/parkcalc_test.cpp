#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Lines = std::vector<std::string>;
using Strings = std::vector<std::string>;

const std::string kTypicalCar =
    "Die Parklücke muss mindestens eine Größe von 6415 mm haben.\n"
    "\n"
    "Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen "
    "steht.\n"
    "\n"
    "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht "
    "hat.\n"
    "\n"
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel "
    "zur Straße steht!\n";
const std::string kWideTurn =
    "Die Parklücke muss mindestens eine Größe von 6374 mm haben.\n"
    "\n"
    "Fahren Sie so lange gerade, sodass Ihr Heck um 352 mm vor dem Heck des Fahrzeugs rechts von Ihnen steht.\n"
    "\n"
    "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 40 Grad gedreht "
    "hat.\n"
    "\n"
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel "
    "zur Straße steht!\n";
const std::string kImpossibleCar = "Fehler! Die Eingaben können keinem Auto entsprechen.\n";
const std::string kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes

// Locales made for the tests, so that none need be installed system-wide.
const std::string kEnglish = "LC_ALL=C.UTF-8";
const std::string kGerman = "LC_ALL=de_DE.UTF-8";
const std::string kPashto = "LC_ALL=ps_AF.UTF-8";  // its decimal point is U+066B
const std::string kLocales = "LOCPATH=" PARKCALC_TEST_LOCALES;

Finished parkcalc(const Strings& arguments, const std::string& input = "", const std::string& locale = kEnglish) {
    return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {locale, kLocales});
}

struct ArgumentCase {
    const char* name;
    std::string locale;
    Strings arguments;
    int status;
    std::string out;
    std::string err;  // whole, or only the first line for usage errors
};

class ArgumentMode : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentMode, PrintsTheGuideOrTheFailure) {
    const ArgumentCase& c = GetParam();
    const Finished run = parkcalc(c.arguments, "", c.locale);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    if (c.status == 2) {
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err);
        EXPECT_NE(run.err.find("\nAufruf: parkcalc [--separator Z] [--] L B la R d\n"), std::string::npos)
            << run.err;
    } else {
        EXPECT_EQ(run.err, c.err);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentMode,
    testing::Values(
        ArgumentCase{"typical_car", kEnglish, {"4500", "1800", "2700", "5500", "500"}, 0, kTypicalCar, ""},
        ArgumentCase{"texts_as_typed", kEnglish, {" 4500 ", "1.8e3", "+2700", "5500.0", "5E2"}, 0, kTypicalCar, ""},
        ArgumentCase{"wide_turn", kEnglish, {"4000", "1700", "2500", "6500", "800"}, 0, kWideTurn, ""},
        ArgumentCase{"one_line_only", kEnglish, {"4500", "1800", "2700", "-5500", "500"}, 0, kImpossibleCar, ""},
        ArgumentCase{"dash_texts_need_no_dashes", kEnglish,
                     {"--separator", ",", "-0", "1800", "2700", "-5500", "-,5"}, 0, kImpossibleCar, ""},
        ArgumentCase{"german_option", kEnglish, {"--separator", ",", "4500,0", "1,8e3", "2700", "5500", "500"}, 0,
                     kTypicalCar, ""},
        ArgumentCase{"german_locale", kGerman, {"4500,0", "1,8e3", "2700", "5500", "500"}, 0, kTypicalCar, ""},
        ArgumentCase{"german_locale_rejects_point", kGerman, {"4500", "1800", "2700.0", "5500", "500"}, 1, "",
                     "'2700.0' ist kein gültiger Fließkommawert.\n"},
        ArgumentCase{"option_beats_locale", kGerman, {"--separator=.", "4500.0", "1800", "2700", "5500", "500"}, 0,
                     kTypicalCar, ""},
        ArgumentCase{"two_byte_locale_separator", kPashto, {"4500" + kArabicSeparator + "0", "1800", "2700", "5500",
                     "500"}, 0, kTypicalCar, ""},
        ArgumentCase{"two_byte_option", kEnglish, {"--separator", kArabicSeparator, "4500" + kArabicSeparator + "0",
                     "1800", "2700", "5500", "500"}, 0, kTypicalCar, ""},
        // Failures: the message as the error box shows it, after the lines already out.
        ArgumentCase{"la_named_before_B", kEnglish, {"4500", "y", "x", "5500", "500"}, 1, "",
                     "'x' ist kein gültiger Fließkommawert.\n"},
        ArgumentCase{"spaces_kept", kEnglish, {"", "1800", "2700", "5500", "500"}, 1, "",
                     "'' ist kein gültiger Fließkommawert.\n"},
        ArgumentCase{"beyond_double", kEnglish, {"4500", "1800", "2700", "5500", "1e400"}, 1, "",
                     "Überlauf bei Fließkommaoperation.\n"},
        ArgumentCase{"radius_below_wheelbase", kEnglish, {"4500", "1800", "2700", "2600", "500"}, 1, "",
                     "Fehler bei Fließkommaoperation.\n"},
        ArgumentCase{"denominator_zero", kEnglish, {"4000", "1200", "800", "1000", "300"}, 1, "",
                     "Fließkommadivision durch Null.\n"},
        ArgumentCase{"lines_before_failure_stay", kEnglish, {"4500", "1800", "2700", "2e9", "2e9"}, 1,
                     "Die Parklücke muss mindestens eine Größe von 2685082 mm haben.\n\n",
                     "Fehler bei Fließkommaoperation.\n"},
        // Help and wrong usage.
        ArgumentCase{"version", kEnglish, {"--version"}, 0,
                     "parkcalc 1.0.0\n"
                     "Copyright (C) 2026 Die Entwickler von Parkanleitung\n"
                     "Lizenz MIT: <https://opensource.org/licenses/MIT>\n"
                     "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
                     "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n",
                     ""},
        ArgumentCase{"four_texts", kEnglish, {"4500", "1800", "2700", "5500"}, 2, "",
                     "parkcalc: fünf Texte erwartet, nicht 4\n"},
        ArgumentCase{"no_arguments", kEnglish, {}, 2, "", "parkcalc: fünf Texte erwartet, nicht 0\n"},
        ArgumentCase{"unknown_option", kEnglish, {"--metric", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     "parkcalc: unbekannte Option --metric\n"},
        ArgumentCase{"options_end_at_dashes", kEnglish, {"--", "--separator", ",", "1", "2", "3"}, 1, "",
                     "'--separator' ist kein gültiger Fließkommawert.\n"},
        ArgumentCase{"separator_of_two_characters", kEnglish, {"--separator", ",,", "1", "2", "3", "4", "5"}, 2, "",
                     "parkcalc: --separator braucht genau ein Zeichen (UTF-8)\n"},
        ArgumentCase{"empty_separator", kEnglish, {"--separator", "", "1", "2", "3", "4", "5"}, 2, "",
                     "parkcalc: --separator braucht genau ein Zeichen (UTF-8)\n"},
        ArgumentCase{"separator_not_utf8", kEnglish, {"--separator", "\xD9", "1", "2", "3", "4", "5"}, 2, "",
                     "parkcalc: --separator braucht genau ein Zeichen (UTF-8)\n"},
        ArgumentCase{"batch_with_texts", kEnglish, {"--batch", "1", "2", "3", "4", "5"}, 2, "",
                     "parkcalc: --batch liest die Texte von der Standardeingabe, nicht aus den Argumenten\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ArgumentMode, HelpNamesBothModesOnStdout) {
    const Finished run = parkcalc({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Aufruf: parkcalc [--separator Z] [--] L B la R d\n"
                                    "        parkcalc --batch [--separator Z]\n"))
        << run.out;
    EXPECT_EQ(run.err, "");
}

// The JSON object of one record: its lines, then the given error value.
std::string record(const std::string& lines, const std::string& error) {
    std::string array;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        array += (array.empty() ? "\"" : ",\"") + lines.substr(start, end - start) + "\"";
        start = end + 1;
    }
    return "{\"lines\":[" + array + "],\"error\":" + error + "}\n";
}
std::string badRecord(const std::string& message) {
    return record("", "{\"kind\":\"BadRecord\",\"message\":\"" + message + "\"}");
}
std::string failed(const std::string& kind, const std::string& message, const std::string& lines = "") {
    return record(lines, "{\"kind\":\"" + kind + "\",\"message\":\"" + message + "\"}");
}
const std::string kDone = "null";
const std::string kNotUtf8 = "Der Datensatz ist kein gültiges UTF-8.";

struct BatchCase {
    const char* name;
    Strings options;
    std::string input;
    std::string out;
};

class BatchMode : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchMode, WritesOneObjectPerRecordAndGoesOn) {
    const BatchCase& c = GetParam();
    Strings arguments{"--batch"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Finished run = parkcalc(arguments, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchMode,
    testing::Values(
        BatchCase{"worked_examples", {},
                  "4500\t1800\t2700\t5500\t500\n4000\t1700\t2500\t6500\t800\n4500\t1800\t2700\t-5500\t500\n",
                  record(kTypicalCar, kDone) + record(kWideTurn, kDone) + record(kImpossibleCar, kDone)},
        BatchCase{"bad_records_in_the_middle", {},
                  "4500\t1800\t2700\t5500\t500\n"
                  "4500\t1800\t2700\t5500\n"
                  "\n"
                  "4500\t1800\t2700\t5500\t500\t\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  record(kTypicalCar, kDone) + badRecord("Der Datensatz hat 4 Felder statt 5.") +
                      badRecord("Der Datensatz hat 1 Feld statt 5.") +
                      badRecord("Der Datensatz hat 6 Felder statt 5.") + record(kTypicalCar, kDone)},
        // A failure, trapped or masked, leaves the next record's arithmetic as it was.
        BatchCase{"failures_do_not_carry_over", {},
                  "4500\t1800\t2700\t2e9\t2e9\n"
                  "1e4999\t1800\t2700\t5500\t500\n"
                  "4500\t1800\t2700\t5500\t1e400\n"
                  "4000\t1200\t800\t1000\t300\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  failed("EInvalidOp", "Fehler bei Fließkommaoperation.",
                         "Die Parklücke muss mindestens eine Größe von 2685082 mm haben.\n\n") +
                      failed("EConvertError", "'1e4999' ist kein gültiger Fließkommawert.") +
                      failed("EOverflow", "Überlauf bei Fließkommaoperation.") +
                      failed("EZeroDivide", "Fließkommadivision durch Null.") + record(kTypicalCar, kDone)},
        BatchCase{"texts_kept_exactly", {},
                  " x \t1800\t2700\t5500\t500\n4500\t\"B\"\t2700\t5500\t500\n",
                  failed("EConvertError", "' x ' ist kein gültiger Fließkommawert.") +
                      failed("EConvertError", "'\\\"B\\\"' ist kein gültiger Fließkommawert.")},
        BatchCase{"crlf_line_ends", {"--separator", ","},
                  "4500,0\t1800\t2700\t5500\t500\r\n4500\t1800\t2700\t5500\t500\r",
                  record(kTypicalCar, kDone) + record(kTypicalCar, kDone)},
        BatchCase{"inner_cr_is_text", {}, "4500\t1800\r\t2700\t5500\t500\n",
                  failed("EConvertError", "'1800\\r' ist kein gültiger Fließkommawert.")},
        BatchCase{"last_line_without_lf", {}, "4500\t1800\t2700\t5500\t500", record(kTypicalCar, kDone)},
        BatchCase{"empty_input", {}, "", ""},
        BatchCase{"two_byte_separator", {"--separator", kArabicSeparator},
                  "4500" + kArabicSeparator + "0\t1800\t2700\t5500\t500\n4500.0\t1800\t2700\t5500\t500\n",
                  record(kTypicalCar, kDone) +
                      failed("EConvertError", "'4500.0' ist kein gültiger Fließkommawert.")},
        BatchCase{"utf8_checked", {},
                  "4500\t1800\t2700\t5500\t\xC3\n"          // cut short
                  "4500\t1800\t2700\t5500\t\xC0\xB5\n"      // overlong
                  "4500\t1800\t2700\t5500\t\xED\xA0\x80\n"  // surrogate
                  "4500\t1800\t2700\t5500\t\xF4\x90\x80\x80\n"  // beyond U+10FFFF
                  "4500\t1800\t2700\t5500\t\x80\n"          // stray continuation byte
                  "4500\t1800\t2700\t5500\t500 mm²\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  badRecord(kNotUtf8) + badRecord(kNotUtf8) + badRecord(kNotUtf8) + badRecord(kNotUtf8) +
                      badRecord(kNotUtf8) + failed("EConvertError", "'500 mm²' ist kein gültiger Fließkommawert.") +
                      record(kTypicalCar, kDone)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BatchMode, DefaultSeparatorComesFromTheLocale) {
    const Finished run =
        parkcalc({"--batch"}, "4500,0\t1800\t2700\t5500\t500\n4500.0\t1800\t2700\t5500\t500\n", kGerman);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              record(kTypicalCar, kDone) + failed("EConvertError", "'4500.0' ist kein gültiger Fließkommawert."));
}

TEST(BatchMode, UnreadableLocaleGivesPoint) {
    const Finished run = parkcalc({"--batch"}, "4500.0\t1800\t2700\t5500\t500\n", "LC_ALL=xx_XX.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, record(kTypicalCar, kDone));
}

// Output that cannot be written, or input that cannot be read, is no success.
TEST(InputOutput, FailuresGiveStatusOne) {
    const std::string car = "4500\t1800\t2700\t5500\t500\n";
    const Streams full{car, "", "/dev/full"};
    const Streams directory{"", PARKCALC_TEST_LOCALES, ""};
    const std::vector<std::string> environment{kEnglish};
    const Finished arguments =
        runProgram(PARKCALC_PATH, {"4500", "1800", "2700", "5500", "500"}, full, environment);
    EXPECT_EQ(arguments.status, 1);
    EXPECT_EQ(arguments.err, "parkcalc: Die Ausgabe konnte nicht geschrieben werden.\n");
    const Finished batchOut = runProgram(PARKCALC_PATH, {"--batch"}, full, environment);
    EXPECT_EQ(batchOut.status, 1);
    EXPECT_EQ(batchOut.err, "parkcalc: Die Ausgabe konnte nicht geschrieben werden.\n");
    const Finished batchIn = runProgram(PARKCALC_PATH, {"--batch"}, directory, environment);
    EXPECT_EQ(batchIn.status, 1);
    EXPECT_EQ(batchIn.err, "parkcalc: Die Eingabe konnte nicht gelesen werden.\n");
}

}  // namespace
