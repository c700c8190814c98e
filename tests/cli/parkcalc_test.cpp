/*
 * Starts the built parkcalc as a separate process and compares its exit status, standard output
 * and standard error with texts put together here. Most checks are rows of a table: a fixture's
 * one parameterized test body takes a row, runs the program and compares, so a new case is usually
 * a new row. Expected messages come from says and usage, expected batch answers from record and
 * the helpers built on it, and real batch answers are shortened by firstMembers before the
 * comparison. Other tests take one run as the baseline for another, for memory, threads, pipes or
 * file size limits. Global strings are initialized in the order they stand, so one that uses
 * another must stay below it.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "expected_texts.h"
#include "generated_texts.h"
#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

// Expected output for 4500, 1800, 2700, 5500 and 500. Many cases spell these same five numbers
// differently and must still give exactly this text. The qualified name on the right is the shared
// list of lines, the name on the left the joined string.
const std::string kTypicalCar = expected::text(expected::kTypicalCar);
const std::string kWideTurn = expected::text(expected::kWideTurn);
// A single line rather than a list, so it is wrapped in braces to pass through the same joining
// function as the other two.
const std::string kImpossibleCar = expected::text({expected::kImpossibleCar});
const std::string kArabicSeparator = "\xD9\xAB";  // U+066B, two bytes

// Locales made for the tests, so that none need be installed system-wide.
const std::string kEnglish = "LC_ALL=C.UTF-8";
// The decimal point is a comma here, so "4500,0" is read and "2700.0" is refused unless
// --separator says otherwise.
const std::string kGerman = "LC_ALL=de_DE.UTF-8";
const std::string kPashto = "LC_ALL=ps_AF.UTF-8";  // its decimal point is U+066B
// The C library looks for locale data in this directory. The macro must expand to a string
// literal, because the path is joined to the name by literal concatenation.
const std::string kLocales = "LOCPATH=" PARKCALC_TEST_LOCALES;

// The usual way to run the program: input comes from a string, and the two empty strings leave
// both file names unset, the second member of the streams being the file to read from and the
// third the file to write to. Tests that need a pipe, a terminal or such a file call runProgram
// themselves.
Finished parkcalc(const Strings& arguments, const std::string& input = "", const std::string& locale = kEnglish) {
    return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {locale, kLocales});
}

// One message of parkcalc's on standard error.
std::string says(const std::string& text) {
    // The line feed belongs to the expected bytes, since standard error is compared whole.
    return "parkcalc: " + text + "\n";
}
// Standard error after a wrong call: the reason, then where the usage is explained.
std::string usage(const std::string& reason) {
    // Goes with exit status 2 in the tables, while a failure in the numbers themselves has status
    // 1 and only the one line from says.
    return says(reason) + says("„parkcalc --help“ liefert weitere Informationen.");
}
// Covers zero, negative, fractional, signed and non-numeric values. An empty or absent value gets
// a different message, because there the value itself is lacking.
const std::string kJobsRange = "--jobs braucht eine ganze Zahl ab 1";
// These characters can already occur in a number text. With "5" as the decimal separator, "4505"
// could be read as 4505 or as a number with a fraction.
const std::string kAmbiguousSeparator = "--separator darf weder Ziffer noch e, E, +, -, Leerzeichen oder Tabulator sein";
// For flags only; an option that takes a value and comes twice is answered with "braucht genau
// einen Wert". The name is the long spelling even if the short one was typed, so -h with --help
// reports --help.
std::string givenTwice(const std::string& option) { return option + " darf nur einmal angegeben werden"; }

// One call of the program with everything it must give back. A row lists its values in the order
// of these members.
struct ArgumentCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // The whole assignment, such as "LC_ALL=de_DE.UTF-8", not just the locale's name.
    std::string locale;
    // Without the program's own name, which runProgram gets separately as the path.
    Strings arguments;
    // 0 for an answer, 1 for texts that cannot be read or calculated, 2 for a wrong call.
    int status;
    // Can be filled even with status 1: lines written before a failure stay on standard output.
    std::string out;
    // Compared byte for byte, so a success row demands that standard error is empty.
    std::string err;
};

// Carries no state of its own; it only ties the row type to the tests and gives the table a name
// to refer to.
class ArgumentMode : public testing::TestWithParam<ArgumentCase> {};

// Runs once per row. The three checks are EXPECT, not ASSERT, so a failing row shows status,
// output and message together.
TEST_P(ArgumentMode, PrintsTheGuideOrTheFailure) {
    const ArgumentCase& c = GetParam();
    const Finished run = parkcalc(c.arguments, "", c.locale);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// "1.8e3" and "5E2" are 1800 and 500, so those spellings expect the typical car's text. "-0" and
// "-,5" must pass as values although they start with a dash. After "--" exactly five texts remain,
// the first being "--separator", so that row fails on a number instead of on the call. In
// "la_named_before_B" both B and la are bad, and la's "x" is the one reported. A literal such as
// "45\xFF" "00" is split because a hex escape would swallow the hex digits that follow it. The
// closing lambda names each test after its row.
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
                     says(expected::shown(expected::notANumber("2700.0")))},
        ArgumentCase{"option_beats_locale", kGerman, {"--separator=.", "4500.0", "1800", "2700", "5500", "500"}, 0,
                     kTypicalCar, ""},
        ArgumentCase{"two_byte_locale_separator", kPashto, {"4500" + kArabicSeparator + "0", "1800", "2700", "5500",
                     "500"}, 0, kTypicalCar, ""},
        ArgumentCase{"two_byte_option", kEnglish, {"--separator", kArabicSeparator, "4500" + kArabicSeparator + "0",
                     "1800", "2700", "5500", "500"}, 0, kTypicalCar, ""},
        // Failures: the message as the error box shows it, after the lines already out.
        ArgumentCase{"la_named_before_B", kEnglish, {"4500", "y", "x", "5500", "500"}, 1, "",
                     says(expected::shown(expected::notANumber("x")))},
        // Bytes that are not UTF-8 are not read, as in a batch; the first such text is named.
        ArgumentCase{"not_utf8", kEnglish, {"45\xFF" "00", "1800", "2700", "5500", "500"}, 1, "",
                     says("Der Text für L ist kein gültiges UTF-8.")},
        ArgumentCase{"not_utf8_named_in_order", kEnglish, {"4500", "x", "27\xC3", "5500", "\xED\xA0\x80"}, 1, "",
                     says("Der Text für la ist kein gültiges UTF-8.")},
        ArgumentCase{"spaces_kept", kEnglish, {"", "1800", "2700", "5500", "500"}, 1, "",
                     says(expected::shown(expected::notANumber("")))},
        ArgumentCase{"beyond_double", kEnglish, {"4500", "1800", "2700", "5500", "1e400"}, 1, "",
                     says(expected::shown(expected::kOverflow))},
        ArgumentCase{"radius_below_wheelbase", kEnglish, {"4500", "1800", "2700", "2600", "500"}, 1, "",
                     says(expected::shown(expected::kInvalidOp))},
        ArgumentCase{"denominator_zero", kEnglish, {"4000", "1200", "800", "1000", "300"}, 1, "",
                     says(expected::shown(expected::kZeroDivide))},
        ArgumentCase{"lines_before_failure_stay", kEnglish, {"4500", "1800", "2700", "2e9", "2e9"}, 1,
                     expected::text(expected::kLinesBeforeFailure),
                     says(expected::shown(expected::kInvalidOp))},
        // Help and wrong usage.
        ArgumentCase{"version", kEnglish, {"--version"}, 0,
                     "parkcalc 1.0.0\n"
                     "Copyright (C) 2026 Die Entwickler von Parkanleitung\n"
                     "Lizenz MIT: <https://opensource.org/licenses/MIT>\n"
                     "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
                     "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n",
                     ""},
        ArgumentCase{"four_texts", kEnglish, {"4500", "1800", "2700", "5500"}, 2, "",
                     usage("fünf Texte erwartet, nicht 4")},
        ArgumentCase{"no_arguments", kEnglish, {}, 2, "", usage("fünf Texte erwartet, nicht 0")},
        ArgumentCase{"unknown_option", kEnglish, {"--metric", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage("unbekannte Option --metric")},
        ArgumentCase{"options_end_at_dashes", kEnglish, {"--", "--separator", ",", "1", "2", "3"}, 1, "",
                     says(expected::shown(expected::notANumber("--separator")))},
        ArgumentCase{"separator_of_two_characters", kEnglish, {"--separator", ",,", "1", "2", "3", "4", "5"}, 2, "",
                     usage("--separator braucht genau ein Zeichen (UTF-8)")},
        ArgumentCase{"empty_separator", kEnglish, {"--separator", "", "1", "2", "3", "4", "5"}, 2, "",
                     usage("--separator braucht genau ein Zeichen (UTF-8)")},
        ArgumentCase{"separator_not_utf8", kEnglish, {"--separator", "\xD9", "1", "2", "3", "4", "5"}, 2, "",
                     usage("--separator braucht genau ein Zeichen (UTF-8)")},
        ArgumentCase{"json_with_batch", kEnglish, {"--batch", "--json"}, 2, "",
                     usage("--json gilt nur für ein Auto, nicht mit --batch")},
        ArgumentCase{"batch_with_texts", kEnglish, {"--batch", "1", "2", "3", "4", "5"}, 2, "",
                     usage("--batch liest die Texte von der Standardeingabe, nicht aus den Argumenten")},
        ArgumentCase{"jobs_without_batch", kEnglish, {"--jobs", "2", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage("--jobs gilt nur mit --batch")},
        ArgumentCase{"mirror_without_svg", kEnglish, {"--mirror", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage("--mirror gilt nur mit --svg")},
        ArgumentCase{"jobs_zero", kEnglish, {"--batch", "--jobs", "0"}, 2, "", usage(kJobsRange)},
        ArgumentCase{"jobs_negative", kEnglish, {"--batch", "--jobs", "-2"}, 2, "", usage(kJobsRange)},
        ArgumentCase{"jobs_not_a_number", kEnglish, {"--batch", "--jobs", "viele"}, 2, "", usage(kJobsRange)},
        ArgumentCase{"jobs_fraction", kEnglish, {"--batch", "--jobs", "2.5"}, 2, "", usage(kJobsRange)},
        ArgumentCase{"jobs_with_sign", kEnglish, {"--batch", "--jobs=+2"}, 2, "", usage(kJobsRange)},
        ArgumentCase{"jobs_empty", kEnglish, {"--batch", "--jobs="}, 2, "", usage("--jobs braucht genau einen Wert")},
        ArgumentCase{"jobs_without_value", kEnglish, {"--batch", "--jobs"}, 2, "",
                     usage("--jobs braucht genau einen Wert")},
        // More threads than the limit are as many as it allows, so "--jobs $(nproc)" works anywhere.
        ArgumentCase{"jobs_beyond_the_limit", kEnglish, {"--batch", "--jobs", "257"}, 0, "", ""},
        ArgumentCase{"jobs_beyond_any_integer", kEnglish, {"--batch", "--jobs", "99999999999999999999"}, 0, "", ""},
        // What the option parser finds wrong, in German too.
        ArgumentCase{"separator_without_value", kEnglish, {"--separator"}, 2, "",
                     usage("--separator braucht genau einen Wert")},
        ArgumentCase{"separator_empty_after_equals", kEnglish, {"--separator="}, 2, "",
                     usage("--separator braucht genau einen Wert")},
        ArgumentCase{"separator_twice", kEnglish, {"--separator", ",", "--separator", ".", "1", "2", "3", "4", "5"},
                     2, "", usage("--separator braucht genau einen Wert")},
        ArgumentCase{"flag_with_value", kEnglish, {"--batch=x"}, 2, "", usage("ungültiger Wert für --batch")},
        // Every option once, flags too, in whichever spelling.
        ArgumentCase{"batch_twice", kEnglish, {"--batch", "--batch"}, 2, "", usage(givenTwice("--batch"))},
        ArgumentCase{"csv_twice", kEnglish, {"--batch", "--csv", "--csv"}, 2, "", usage(givenTwice("--csv"))},
        ArgumentCase{"json_twice", kEnglish, {"--json", "--json", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(givenTwice("--json"))},
        ArgumentCase{"mirror_twice", kEnglish, {"--svg", "-", "--mirror", "--mirror", "4500", "1800", "2700", "5500",
                     "500"}, 2, "", usage(givenTwice("--mirror"))},
        ArgumentCase{"help_in_both_spellings", kEnglish, {"-h", "--help"}, 2, "", usage(givenTwice("--help"))},
        ArgumentCase{"version_twice", kEnglish, {"--version", "--version"}, 2, "", usage(givenTwice("--version"))},
        ArgumentCase{"svg_twice", kEnglish, {"--svg", "-", "--svg", "-", "4500", "1800", "2700", "5500", "500"}, 2,
                     "", usage("--svg braucht genau einen Wert")},
        // Separators that would make a number text read differently ("4505" as 4505).
        ArgumentCase{"separator_digit", kEnglish, {"--separator", "5", "4505", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_zero", kEnglish, {"--separator=0", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_exponent", kEnglish, {"--separator", "e", "4500", "1800", "2700", "5500", "500"}, 2,
                     "", usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_capital_exponent", kEnglish, {"--separator", "E", "4500", "1800", "2700", "5500",
                     "500"}, 2, "", usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_plus", kEnglish, {"--separator", "+", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_minus", kEnglish, {"--separator", "-", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_space", kEnglish, {"--separator", " ", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_tab", kEnglish, {"--separator", "\t", "4500", "1800", "2700", "5500", "500"}, 2, "",
                     usage(kAmbiguousSeparator)},
        ArgumentCase{"separator_letter", kEnglish, {"--separator", "x", "4500x0", "1800", "2700", "5500", "500"}, 0,
                     kTypicalCar, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Shares the fixture's name without a clash, since the parameterized tests are registered under
// the prefix "Cases/".
TEST(ArgumentMode, HelpNamesBothModesOnStdout) {
    const Finished run = parkcalc({"--help"});
    EXPECT_EQ(run.status, 0);
    // Only the start is compared, so the explanations below the call syntax can change freely. The
    // output is streamed in because a failed EXPECT_TRUE would show just the value false.
    EXPECT_TRUE(run.out.starts_with("Aufruf: parkcalc [--separator Z] [--json] [--gap MM] [--language SPRACHE] "
                                    "[--svg DATEI [--mirror]]\n"
                                    "                 [--] L B la R d\n"
                                    "        parkcalc --batch [--csv] [--separator Z] [--jobs N]\n"))
        << run.out;
    EXPECT_EQ(run.err, "");
}

// One wrong call whose message is read in two ways. The expected strings differ where the
// arguments hold characters that a terminal would act on; otherwise they are equal, as for "Länge
// ²".
struct TerminalCase {
    const char* name;
    Strings arguments;
    // Holds for both runs, because the kind of standard error must not influence the outcome.
    int status;
    std::string exact;  // standard error to a file
    std::string shown;  // standard error to a terminal
};

class MessagesToATerminal : public testing::TestWithParam<TerminalCase> {};

// Runs the same arguments twice, changing nothing but where standard error goes, so a difference
// between the two messages can come only from that.
TEST_P(MessagesToATerminal, ShowTypedControlsEscapedAndStayExactElsewhere) {
    const TerminalCase& c = GetParam();
    const std::vector<std::string> environment{kEnglish};
    const Finished toFile = runProgram(PARKCALC_PATH, c.arguments, {}, environment);
    Streams terminal;
    // Standard output is left alone; escaping has to depend on standard error by itself.
    terminal.errorToTerminal = true;
    const Finished toTerminal = runProgram(PARKCALC_PATH, c.arguments, terminal, environment);
    EXPECT_EQ(toFile.status, c.status);
    EXPECT_EQ(toTerminal.status, c.status);
    EXPECT_EQ(toFile.err, c.exact);
    EXPECT_EQ(toTerminal.err, c.shown);
}

// The texts for B, la, R and d, all valid, so a failure in a row built from them can only be due
// to the length put in front.
const Strings kCar{"1800", "2700", "5500", "500"};
// Gives the five texts of a call with the row's odd text as L.
Strings withLength(const std::string& length) {
    Strings texts{length};
    texts.insert(texts.end(), kCar.begin(), kCar.end());
    return texts;
}
// Whole line on standard error for a text that is no number. The text goes in unchanged, so rows
// pass it raw for a file and already escaped for a terminal.
std::string notANumber(const std::string& text) {
    return says(expected::shown(expected::notANumber(text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessagesToATerminal,
    testing::Values(
        TerminalCase{"title_sequence", withLength("\x1b]0;x\a"), 1, notANumber("\x1b]0;x\a"),
                     notANumber("\\e]0;x\\a")},
        TerminalCase{"line_ends_and_tab", withLength("45\r\n00\t"), 1, notANumber("45\r\n00\t"),
                     notANumber("45\\r\\n00\\t")},
        TerminalCase{"other_controls", withLength("\x01\x08\x7f"), 1, notANumber("\x01\x08\x7f"),
                     notANumber("\\x01\\b\\x7f")},
        TerminalCase{"c1_control", withLength("\xC2\x9B" "2J"), 1, notANumber("\xC2\x9B" "2J"),
                     notANumber("\\u009b2J")},
        TerminalCase{"not_utf8", {"--45\xFF\xC3"}, 2, usage("unbekannte Option --45\xFF\xC3"),
                     usage("unbekannte Option --45\\xff\\xc3")},
        TerminalCase{"backslash", withLength("4\\x1b"), 1, notANumber("4\\x1b"), notANumber("4\\\\x1b")},
        TerminalCase{"german_text", withLength("Länge ²"), 1, notANumber("Länge ²"), notANumber("Länge ²")},
        // A right-to-left override would show the rest of the line backwards.
        TerminalCase{"bidi_override", withLength("\xE2\x80\xAE""0054"), 1, notANumber("\xE2\x80\xAE""0054"),
                     notANumber("\\u202e0054")},
        TerminalCase{"bidi_isolates", withLength("\xE2\x81\xA7x\xE2\x81\xA9"), 1,
                     notANumber("\xE2\x81\xA7x\xE2\x81\xA9"), notANumber("\\u2067x\\u2069")},
        TerminalCase{"unknown_option", {"--\x1b[2J"}, 2, usage("unbekannte Option --\x1b[2J"),
                     usage("unbekannte Option --\\e[2J")}),
    [](const auto& p) { return std::string(p.param.name); });

// The JSON object of one record: its lines, then the given error value.
std::string record(const std::string& lines, const std::string& error) {
    // Collects the quoted lines. With the lines "a" and "b" and the error null, the result is
    // {"lines":["a","b"],"error":null} and a line feed. Nothing is escaped here, so callers pass
    // text that is already valid inside a JSON string.
    std::string array;
    // Has no step of its own; the body moves start past each line. Empty text skips the loop and
    // leaves an empty array.
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        // After the first line the array holds at least two quotes, so the comma comes even if
        // that line was empty.
        array += (array.empty() ? "\"" : ",\"") + lines.substr(start, end - start) + "\"";
        // Relies on each line, the last one too, ending in a line feed: the next start is computed
        // from the position of that line feed.
        start = end + 1;
    }
    return "{\"lines\":[" + array + "],\"error\":" + error + "}\n";
}
// Answer to a record refused before any calculation, for its field count, its encoding or its
// length, hence with no lines.
std::string badRecord(const std::string& message) {
    return record("", "{\"kind\":\"BadRecord\",\"message\":\"" + message + "\"}");
}
// Answer to a record that was split into fields but failed in reading or calculating. Lines
// produced before the failure go in the last argument. The message must be escaped for JSON by the
// caller, as in "1800\\r" for a text ending in CR.
std::string failed(const std::string& kind, const std::string& message, const std::string& lines = "") {
    return record(lines, "{\"kind\":\"" + kind + "\",\"message\":\"" + message + "\"}");
}
// Goes into the object without quotes, as the JSON literal for a record that succeeded.
const std::string kDone = "null";

// The output with each object cut down to its first members, "lines" and "error"; the
// figures and the working that follow them are checked where they are the point.
std::string firstMembers(const std::string& out) {
    // First member after the two that are compared. If the program's member order changes, this
    // text has to change with it, or the objects are no longer cut.
    const std::string figures = ",\"minimumSpace\":";
    std::string kept;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        // For a last line without a line feed, end is npos and the count is simply cut off at the
        // end of the output.
        const std::string object = out.substr(start, end - start);
        const std::size_t cut = object.find(figures);
        // The cut removes the object's closing brace too, so one is added again. An object without
        // the figures is kept as it is.
        kept += cut == std::string::npos ? object : object.substr(0, cut) + "}";
        // Added also after a last object that had none, so the result does not tell whether the
        // output ended in a line feed.
        kept += '\n';
        // Adding one to npos would wrap to 0 and start the loop again from the beginning.
        start = end == std::string::npos ? out.size() : end + 1;
    }
    return kept;
}
const std::string kNotUtf8 = "Der Datensatz ist kein gültiges UTF-8.";
// The number in the text is the same limit as kRecordLimit, 1 << 20, so the two must be changed
// together.
const std::string kTooLong = "Der Datensatz ist länger als 1048576 Bytes.";
// Counts the bytes of a record without its line end: a record of exactly this length is still read
// when LF, CR LF or a final CR follows.
constexpr std::size_t kRecordLimit = 1 << 20;

// A record of the typical car, its last text padded with leading spaces to the length.
std::string typicalCarOf(std::size_t length) {
    // The fixed parts take 20 and 3 bytes, so the length must be at least 23; below that the
    // unsigned subtraction would wrap. A length of 24 puts one space before "500". Spaces around a
    // number are accepted, so padding changes the size and not the answer.
    const std::string start = "4500\t1800\t2700\t5500\t", end = "500";
    return start + std::string(length - start.size() - end.size(), ' ') + end;
}
// 25 bytes with its line feed, complete and ready to be strung together.
const std::string kTypicalRecord = typicalCarOf(24) + "\n";

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

// One input for batch mode and its answers. There is no status or error text in it, because batch
// rows all expect status 0 and a silent standard error.
struct BatchCase {
    const char* name;
    // Added after --batch, which the test supplies itself.
    Strings options;
    // Raw bytes including the line ends, so a row decides whether its last record is terminated.
    std::string input;
    // Compared after firstMembers, so it holds one shortened object per record, in the order of
    // the input.
    std::string out;
};

class BatchMode : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchMode, WritesOneObjectPerRecordAndGoesOn) {
    const BatchCase& c = GetParam();
    Strings arguments{"--batch"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Finished run = parkcalc(arguments, c.input);
    // Zero even when records are bad: their failures are told in the output, not by the exit
    // status.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(firstMembers(run.out), c.out);
    EXPECT_EQ(run.err, "");
}

// An empty line counts as one empty field, and six tabs make seven fields. "1e4999" is answered as
// no number but "1e400" as an overflow, and the good record after them shows that no failure
// lingers. A CR is dropped only before LF or at the end of the input; elsewhere it is text. So a
// record of exactly the limit followed by "\r5" is two bytes too long. Good records stand between
// the overlong ones to show that reading resumes at the right place.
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
                  "4500\t1800\t2700\t5500\t500\t6500\t\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  record(kTypicalCar, kDone) + badRecord("Der Datensatz hat 4 Felder statt 5.") +
                      badRecord("Der Datensatz hat 1 Feld statt 5.") +
                      badRecord("Der Datensatz hat 7 Felder statt 5.") + record(kTypicalCar, kDone)},
        // A sixth field is the gap, in the object's last members; an empty one is none.
        BatchCase{"gap_fields", {},
                  "4500\t1800\t2700\t5500\t500\t6500\n"
                  "4500\t1800\t2700\t5500\t500\t\n"
                  "4500\t1800\t2700\t5500\t500\tx\n",
                  record(kTypicalCar, kDone) + record(kTypicalCar, kDone) + record(kTypicalCar, kDone)},
        // A failure, trapped or masked, leaves the next record's arithmetic as it was.
        BatchCase{"failures_do_not_carry_over", {},
                  "4500\t1800\t2700\t2e9\t2e9\n"
                  "1e4999\t1800\t2700\t5500\t500\n"
                  "4500\t1800\t2700\t5500\t1e400\n"
                  "4000\t1200\t800\t1000\t300\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  failed("EInvalidOp", expected::shown(expected::kInvalidOp),
                         expected::text(expected::kLinesBeforeFailure)) +
                      failed("EConvertError", expected::shown(expected::notANumber("1e4999"))) +
                      failed("EOverflow", expected::shown(expected::kOverflow)) +
                      failed("EZeroDivide", expected::shown(expected::kZeroDivide)) + record(kTypicalCar, kDone)},
        BatchCase{"texts_kept_exactly", {},
                  " x \t1800\t2700\t5500\t500\n4500\t\"B\"\t2700\t5500\t500\n",
                  failed("EConvertError", expected::shown(expected::notANumber(" x "))) +
                      failed("EConvertError", expected::shown(expected::notANumber("\\\"B\\\"")))},
        BatchCase{"crlf_line_ends", {"--separator", ","},
                  "4500,0\t1800\t2700\t5500\t500\r\n4500\t1800\t2700\t5500\t500\r",
                  record(kTypicalCar, kDone) + record(kTypicalCar, kDone)},
        BatchCase{"inner_cr_is_text", {}, "4500\t1800\r\t2700\t5500\t500\n",
                  failed("EConvertError", expected::shown(expected::notANumber("1800\\r")))},
        BatchCase{"last_line_without_lf", {}, "4500\t1800\t2700\t5500\t500", record(kTypicalCar, kDone)},
        BatchCase{"empty_input", {}, "", ""},
        BatchCase{"two_byte_separator", {"--separator", kArabicSeparator},
                  "4500" + kArabicSeparator + "0\t1800\t2700\t5500\t500\n4500.0\t1800\t2700\t5500\t500\n",
                  record(kTypicalCar, kDone) +
                      failed("EConvertError", expected::shown(expected::notANumber("4500.0")))},
        BatchCase{"utf8_checked", {},
                  "4500\t1800\t2700\t5500\t\xC3\n"          // cut short
                  "4500\t1800\t2700\t5500\t\xC0\xB5\n"      // overlong
                  "4500\t1800\t2700\t5500\t\xED\xA0\x80\n"  // surrogate
                  "4500\t1800\t2700\t5500\t\xF4\x90\x80\x80\n"  // beyond U+10FFFF
                  "4500\t1800\t2700\t5500\t\x80\n"          // stray continuation byte
                  "4500\t1800\t2700\t5500\t500 mm²\n"
                  "4500\t1800\t2700\t5500\t500\n",
                  badRecord(kNotUtf8) + badRecord(kNotUtf8) + badRecord(kNotUtf8) + badRecord(kNotUtf8) +
                      badRecord(kNotUtf8) + failed("EConvertError", expected::shown(expected::notANumber("500 mm²"))) +
                      record(kTypicalCar, kDone)},
        // Records up to the limit are read, longer ones are answered without being kept.
        BatchCase{"record_at_the_limit", {},
                  typicalCarOf(kRecordLimit) + "\n" + typicalCarOf(kRecordLimit) + "\r\n" +
                      typicalCarOf(kRecordLimit) + "\r",
                  record(kTypicalCar, kDone) + record(kTypicalCar, kDone) + record(kTypicalCar, kDone)},
        BatchCase{"record_beyond_the_limit", {},
                  typicalCarOf(kRecordLimit + 1) + "\n" + kTypicalRecord +
                      typicalCarOf(kRecordLimit) + "\r5\n" + kTypicalRecord +
                      typicalCarOf(3 * kRecordLimit) + "\r\n" + kTypicalRecord +
                      typicalCarOf(kRecordLimit + 1),
                  badRecord(kTooLong) + record(kTypicalCar, kDone) + badRecord(kTooLong) + record(kTypicalCar, kDone) +
                      badRecord(kTooLong) + record(kTypicalCar, kDone) + badRecord(kTooLong)}),
    [](const auto& p) { return std::string(p.param.name); });

// However long a record, memory stays that of a normal run: a 100 MB line, fed
// through a pipe as it is read, costs no more than a few records, with one thread or
// several.
TEST(BatchMode, LongRecordKeepsMemoryFlat) {
    const std::vector<std::string> environment{kEnglish};
    Streams normal;
    // Each piece is a text and how often to send it, so a huge input need not be built as a string
    // here.
    normal.pieces = {{kTypicalRecord, 3}};
    Streams longLine;
    // The first two pieces form one record with five fields, so only its length can be held
    // against it. The three good records after it show that reading goes on.
    longLine.pieces = {{"x", 100'000'000}, {"\t1800\t2700\t5500\t500\n", 1}, {kTypicalRecord, 3}};
    // Both ways of running are measured, each against its own small run, because threads need
    // memory of their own.
    for (const Strings& arguments : {Strings{"--batch"}, Strings{"--batch", "--jobs", "4"}}) {
        const Finished small = runProgram(PARKCALC_PATH, arguments, normal, environment);
        const Finished large = runProgram(PARKCALC_PATH, arguments, longLine, environment);
        const std::string answers =
            record(kTypicalCar, kDone) + record(kTypicalCar, kDone) + record(kTypicalCar, kDone);
        EXPECT_EQ(small.status, 0);
        EXPECT_EQ(firstMembers(small.out), answers);
        EXPECT_EQ(large.status, 0);
        // Only the start of a wrong answer, which could hold the whole line.
        const std::string expected = badRecord(kTooLong) + answers;
        // The 10000 bytes have to reach past the figures' start in the fourth object, or the
        // shortening would not cut it and the comparison would fail.
        EXPECT_EQ(firstMembers(large.out.substr(0, 10000)).substr(0, expected.size()), expected);
        EXPECT_EQ(large.err, "");
        // A peak of zero would mean that nothing was measured, and the comparison below would have
        // no sound baseline.
        EXPECT_GT(small.peakKilobytes, 0);
        // Leaves 4 MiB, about four records at the limit, for normal variation. Holding the 100 MB
        // line would exceed it many times over.
        EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 4096)
            << testing::PrintToString(arguments) << ": a normal run took " << small.peakKilobytes << " kB";
    }
}

// Records of every kind, far more than one chunk of the threads holds: the
// generator's mix of cars, the grid, wide-range and mutated texts (among them
// failures, wrong field counts and bytes that are not UTF-8), and records at and
// beyond the limit, CR LF, empty lines and a quoted CSV field across two lines; the
// last record without LF. TAB-separated; with ";" instead, the same as CSV.
std::string mixedRecords() {
    // A fixed seed gives the same records on each run, so a difference that was found can be
    // reproduced.
    calc::testing::Random random(0x4A6F6273);
    std::string input;
    constexpr std::int64_t kRecords = 3000;
    for (std::int64_t i = 0; i < kRecords; ++i) {
        // Drawn for each index, even if the line is replaced below, so the special cases do not
        // shift the random sequence for the others.
        const auto texts = calc::testing::batchRecordTexts(random, i);
        std::string line = texts[0] + "\t" + texts[1] + "\t" + texts[2] + "\t" + texts[3] + "\t" + texts[4];
        // Remainders 100 to 106 each occur five times in 3000 records, first at 100 to 106 and
        // last at 2900 to 2906. The ten records at or just over the limit alone make the input
        // larger than 10 MiB.
        switch (i % 700) {
            case 100: line = typicalCarOf(kRecordLimit); break;
            case 101: line = typicalCarOf(kRecordLimit + 1); break;
            case 102: line += "\r"; break;
            case 103: line.clear(); break;
            // A lead byte whose continuation byte is missing, which makes the whole record invalid
            // UTF-8.
            case 104: line += "\xC3"; break;
            // Fails only after some lines have been produced, so answers with both lines and an
            // error are in the mix.
            case 105: line = "4500\t1800\t2700\t2e9\t2e9"; break;
            // As CSV this is one record, with a line feed inside the second field and doubled
            // quotes standing for single ones in the third. Read as TAB-separated text it is two
            // records, because there the line feed ends the first.
            case 106: line = "\"4500\"\t\"1\n800\"\t\"a \"\"b\"\"\"\t5500\t500"; break;
            default: break;
        }
        // Leaving off the last line feed makes the program answer the final record at the end of
        // the input.
        input += line + (i + 1 == kRecords ? "" : "\n");
    }
    return input;
}

// The position of the first byte where two outputs differ, for the failure message.
std::size_t firstDifference(const std::string& a, const std::string& b) {
    // The form of std::mismatch with both ends is needed because the outputs can differ in length.
    // If one is the start of the other, the result is the length of the shorter.
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// Threads change no byte of the output, in either format, whether the input is all
// there (whole chunks) or arrives through a pipe (chunks cut where it runs dry).
TEST(BatchMode, JobsGiveTheOutputOfOneThread) {
    const std::string records = mixedRecords();
    // Starts with a byte order mark and a caption row, neither of which may count as data.
    std::string csvRecords = "\xEF\xBB\xBFL;B;la;R;d\r\n" + records;
    // Replaces each tab in the records, quoted ones included. The caption already has semicolons.
    std::replace(csvRecords.begin(), csvRecords.end(), '\t', ';');
    // The comma is the decimal separator here, not the one between fields. The messages below tell
    // the formats apart by the second argument, so --csv has to stay there.
    const std::vector<std::pair<Strings, std::string>> formats{{{"--batch", "--separator", ","}, records},
                                                               {{"--batch", "--csv", "--separator", ","}, csvRecords}};
    for (const auto& [format, input] : formats) {
        // Run without --jobs, as the baseline for all the comparisons with threads.
        const Finished one = parkcalc(format, input);
        // Stops the test, since comparing against a failed baseline would say nothing.
        ASSERT_EQ(one.status, 0);
        // Keeps the comparisons from passing on two outputs that are equally empty or cut short.
        ASSERT_GE(std::count(one.out.begin(), one.out.end(), '\n'), 3000) << "an answer for every record";
        for (const char* jobs : {"2", "3", "16"}) {
            Strings arguments = format;
            arguments.insert(arguments.end(), {"--jobs", jobs});
            const Finished many = parkcalc(arguments, input);
            EXPECT_EQ(many.status, 0);
            // Compared as a bool on purpose: EXPECT_EQ would print both outputs, which are very
            // large, while the offset is enough to find the place.
            EXPECT_TRUE(many.out == one.out) << (format[1] == "--csv" ? "CSV" : "JSON") << " --jobs " << jobs << ": from byte "
                                             << firstDifference(many.out, one.out);
            EXPECT_EQ(many.err, "");
        }
        Strings arguments = format;
        arguments.insert(arguments.end(), {"--jobs", "4"});
        Streams piped;
        // One piece sent once: the same bytes as before, but through a pipe.
        piped.pieces = {{input, 1}};
        const Finished fed = runProgram(PARKCALC_PATH, arguments, piped, {kEnglish});
        EXPECT_EQ(fed.status, 0);
        EXPECT_TRUE(fed.out == one.out) << (format[1] == "--csv" ? "CSV" : "JSON") << " through a pipe: from byte "
                                        << firstDifference(fed.out, one.out);
    }
}

// A caller that writes records and waits for their answers gets each before it
// writes on, with one thread or several; and the answers are those of the same input
// given at once.
struct ConversationCase {
    // The test's name, under the same rules as in the tables above.
    const char* name;
    // Options besides --batch, used both for the conversation and for the run it is compared with.
    Strings options;
    std::size_t headerLines;                                 // written before any record
    std::vector<std::pair<std::string, std::size_t>> turns;  // what the caller writes, the lines answering it
};

class Conversing : public testing::TestWithParam<ConversationCase> {};

// Alternates between writing and reading, and finally compares all that was heard with an ordinary
// run. An answer held back until more input comes shows up as a wrong number of lines for that
// turn.
TEST_P(Conversing, GetsEachAnswerBeforeTheInputEnds) {
    const ConversationCase& c = GetParam();
    Strings arguments{"--batch"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    Conversation program(PARKCALC_PATH, arguments, {kEnglish});
    // Read before anything is said, so a CSV header must not wait for the first record.
    std::string heard = program.hear(c.headerLines);
    EXPECT_EQ(static_cast<std::size_t>(std::count(heard.begin(), heard.end(), '\n')), c.headerLines)
        << "no header before the first record";
    // Gathers what has been said, to be given again in one piece at the end.
    std::string input;
    for (const auto& [said, lines] : c.turns) {
        program.say(said);
        input += said;
        const std::string answer = program.hear(lines);
        // std::count gives a signed number, hence the cast before comparing it with the expected
        // size.
        EXPECT_EQ(static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '\n')), lines)
            << "lines in time answering: " << said;
        heard += answer;
    }
    // Ends the conversation and collects the rest of the output, which holds the answer to a last
    // record sent without a line feed.
    const Finished run = program.end();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // What was heard during the turns comes first and what the end brought is added, giving the
    // full output in order.
    EXPECT_EQ(heard + run.out, parkcalc(arguments, input).out);
}

// The count is the number of records completed by a line feed in that turn. "x" has too few fields
// but is still owed an answer at once.
const std::vector<std::pair<std::string, std::size_t>> kJsonTurns{
    {kTypicalRecord, 1},
    {"4000\t1700\t2500\t6500\t800\n4500\t1800\t2700\t-5500\t500\n", 2},
    {"x\n", 1},
    {"4500\t1800\t2700\t5500\t500", 0}};  // answered when the input ends
// The caption record gets no row, also when it comes alone.
const std::vector<std::pair<std::string, std::size_t>> kCsvTurns{
    {"L;B;la;R;d\r\n", 0},
    {"4500;1800;2700;5500;500\r\n", 1},
    {"4000;1700;2500;6500;800\n\"x\";1;2;3;4\n", 2},
    {"4500;1800", 0}};

// The same turns run with one thread and with four. Only CSV has a header, so its rows expect one
// line before the first turn; JSON rows expect none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversing,
    testing::Values(ConversationCase{"json_one_thread", {}, 0, kJsonTurns},
                    ConversationCase{"json_four_threads", {"--jobs", "4"}, 0, kJsonTurns},
                    ConversationCase{"csv_one_thread", {"--csv"}, 1, kCsvTurns},
                    ConversationCase{"csv_four_threads", {"--csv", "--jobs", "4"}, 1, kCsvTurns}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(BatchMode, DefaultSeparatorComesFromTheLocale) {
    // With a comma as the locale's decimal point, the first record is read and the second refused.
    // No --separator is given, so only the locale can cause this.
    const Finished run =
        parkcalc({"--batch"}, "4500,0\t1800\t2700\t5500\t500\n4500.0\t1800\t2700\t5500\t500\n", kGerman);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(firstMembers(run.out),
              record(kTypicalCar, kDone) + failed("EConvertError", expected::shown(expected::notANumber("4500.0"))));
}

TEST(BatchMode, UnreadableLocaleGivesPoint) {
    // There is no data for this locale, so the program has to fall back to the point and carry on
    // instead of failing at the start.
    const Finished run = parkcalc({"--batch"}, "4500.0\t1800\t2700\t5500\t500\n", "LC_ALL=xx_XX.UTF-8");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(firstMembers(run.out), record(kTypicalCar, kDone));
}

// Output that cannot be written, or input that cannot be read, is no success.
struct UnwritableCase {
    // The test's name; the remaining members say only how output is provoked, since the expected
    // failure is the same for all rows.
    const char* name;
    Strings arguments;
    // Empty for the rows that take no records.
    std::string input;
};

class OutputToAFullDisk : public testing::TestWithParam<UnwritableCase> {};

TEST_P(OutputToAFullDisk, GivesStatusOne) {
    const UnwritableCase& c = GetParam();
    // /dev/full is a Linux device that accepts being opened but fails each write as if the disk
    // had no room.
    const Finished run = runProgram(PARKCALC_PATH, c.arguments, {c.input, "", "/dev/full"}, {kEnglish});
    EXPECT_EQ(run.status, 1);
    // The reason is expected in German although the run uses the C.UTF-8 locale.
    EXPECT_EQ(run.err, says("Die Ausgabe konnte nicht geschrieben werden: Kein Platz mehr auf dem Datenträger."));
}

// Help and version are short, so with buffered output a failed write may come to light only when
// the buffer is flushed at the end. The large batch has 20000 records of 25 bytes, 500000 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputToAFullDisk,
    testing::Values(UnwritableCase{"arguments", {"4500", "1800", "2700", "5500", "500"}, ""},
                    UnwritableCase{"batch", {"--batch"}, kTypicalRecord},
                    // The writer fails while the reader is ahead of it.
                    UnwritableCase{"batch_on_threads", {"--batch", "--jobs", "3"}, repeated(kTypicalRecord, 20000)},
                    UnwritableCase{"help", {"--help"}, ""},
                    UnwritableCase{"version", {"--version"}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// A call whose output is larger than the file it goes to may become.
struct LimitedCase {
    const char* name;
    Strings arguments;
    std::string input;
    std::size_t limit;  // bytes, less than the whole output
    // False for a single car, whose output may break off in the middle of a line.
    bool records;       // whether the output is a batch's, which ends on a whole record
};

class OutputBeyondTheFileSizeLimit : public testing::TestWithParam<LimitedCase> {};

// Standard output into a file under a file size limit (ulimit -f), SIGXFSZ at its
// default action as a shell starts parkcalc: the write fails with its reason instead
// of the signal ending the program, what was written is the start of the whole output,
// and a batch's ends on a whole record.
TEST_P(OutputBeyondTheFileSizeLimit, FailsWithItsReason) {
    const LimitedCase& c = GetParam();
    // Produced without a limit, to have the complete text that the limited output must be a
    // beginning of.
    const std::string whole = parkcalc(c.arguments, c.input).out;
    // If the output fitted within the limit, no write would fail and the test would check nothing.
    ASSERT_GT(whole.size(), c.limit);
    // prlimit sets the limit and then runs the command that follows it, so parkcalc's path and
    // arguments come after the option.
    Strings limited{"--fsize=" + std::to_string(c.limit), PARKCALC_PATH};
    limited.insert(limited.end(), c.arguments.begin(), c.arguments.end());
    Streams streams{c.input, "", ""};
    // A signal that is ignored stays ignored across exec, so without this the test runner's own
    // setting could hide that the signal ends the program.
    streams.signalsAtDefault = true;
    const Finished run = runProgram(PRLIMIT_PATH, limited, streams, {kEnglish});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, says("Die Ausgabe konnte nicht geschrieben werden: Die Datei würde zu groß."));
    // Output already written must be neither altered nor followed by anything else; it may just
    // end early.
    EXPECT_TRUE(whole.starts_with(run.out)) << run.out;
    EXPECT_LE(run.out.size(), c.limit);
    // An empty file is also allowed, for a limit that is reached before the first record is
    // complete.
    if (c.records) {
        EXPECT_TRUE(run.out.empty() || run.out.ends_with("\n")) << run.out;
    }
}

// Each limit has to stay below the size of that row's whole output, which the test asserts first.
// If the output gets shorter, the limit must be lowered with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputBeyondTheFileSizeLimit,
    testing::Values(LimitedCase{"lines", {"4500", "1800", "2700", "5500", "500"}, "", 100, false},
                    LimitedCase{"json", {"--json", "4500", "1800", "2700", "5500", "500"}, "", 500, false},
                    LimitedCase{"drawing", {"--svg", "-", "4500", "1800", "2700", "5500", "500"}, "", 4000, false},
                    LimitedCase{"batch", {"--batch"}, repeated(kTypicalRecord, 100), 10000, true},
                    LimitedCase{"batch_on_threads", {"--batch", "--jobs", "3"}, repeated(kTypicalRecord, 100), 10000,
                                true},
                    LimitedCase{"csv", {"--batch", "--csv"}, repeated(kTypicalRecord, 100), 1000, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(InputOutput, UnreadableInputGivesStatusOne) {
    // A directory can be opened for reading, but reading from it fails, so the error arises in the
    // read and not in the opening. The locale directory serves because it exists wherever these
    // tests run.
    const Streams directory{"", PARKCALC_TEST_LOCALES, ""};
    // With threads the failed read must also reach the exit status, so both ways of running are
    // tried.
    for (const Strings& arguments : {Strings{"--batch"}, Strings{"--batch", "--jobs", "2"}}) {
        const Finished batchIn = runProgram(PARKCALC_PATH, arguments, directory, {kEnglish});
        EXPECT_EQ(batchIn.status, 1);
        EXPECT_EQ(batchIn.err, says("Die Eingabe konnte nicht gelesen werden."));
    }
}

}  // namespace
