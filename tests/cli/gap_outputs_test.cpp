// parkcalc with a measured gap and the manoeuvre's figures: --gap with --json and the
// text, a sixth column in both batch formats, --language for the sentences.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv_rows.h"
#include "expected_texts.h"
#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the program once and collects its status, output and errors. The fixed C.UTF-8 locale makes
// the point the decimal separator, so a text such as 6415,0 is read only together with --separator
// ",".
Finished parkcalc(const Strings& arguments, const std::string& input = "") {
    return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {"LC_ALL=C.UTF-8"});
}

Strings with(Strings options, const Strings& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    return options;
}

const Strings kTypicalCar{"4500", "1800", "2700", "5500", "500"};
// Only the safety distance differs from the typical car, and 0 is below the 27 mm that the
// clearances ask for. The road width falls by the same 500, from 3009 to 2509, while the minimum
// gap stays at 6415.
const Strings kCloseBy{"4500", "1800", "2700", "5500", "0"};  // the full-lock arc comes down on the front car
// The small radius gives sqrt(3300² − 2700²) − 900 = 997.4, so the cosine 1 − 2300 / 1994.7 is
// negative and the turn is 98.8 degrees. The guide still prints 98, but clearances and gap figures
// are null.
const Strings kBeyondQuarterTurn{"3300", "1800", "2700", "3300", "500"};
// The negative sizes fit no car, yet the guide goes on after its error line with a turn of 90
// degrees. That is no failure, so the gap's error is null and only its figures are missing.
const Strings kHalfWidth{"4500", "-1000", "-2000", "-2000", "2000"};

// Each answer's members from the manoeuvre's on.
std::string manoeuvreMembers(const std::string& json) { return json.substr(json.find(R"(,"coverage":)")); }

// Left open at the end, so a case adds either the gap member or the closing brace. The kerb
// distance comes from the rounded angle: at exactly 45 degrees the two arcs shift the car by 2 ·
// 3891.66 · (1 − cos 45°) = 2279.7 mm, 20 short of 2300.
const std::string kTypicalClearances =
    R"(,"coverage":"covered","clearances":{"laneWidth":3009,"rearOverKerb":327,"firstArcHitsFrontCar":false,)"
    R"("minimumSafeDistance":27,"asPrinted":{"kerbDistance":20,"frontOverlap":8}})";
// The typical car's gaps beyond one move: the shortest for 1, 3 and 5 moves, the exact minimum in tenths.
std::string severalMoves(const std::string& verdict, const std::string& moves) {
    // The gaps are rounded up to lengths that suffice, so the exact minimum 6415.19 becomes 6416
    // in whole millimetres and 64152 in tenths. End gaps and start window are null, as the cases
    // expect them only for a single move.
    return R"(,"gap":{"error":null,"verdict":")" + verdict + R"(","moves":)" + moves +
           R"(,"gapForMoves":[6416,5542,5219],"minimumInTenths":64152,"endRearGap":null,"endFrontGap":null,)"
           R"("centreForward":null,"startWindow":null}})";
}
// Goes after an error member that the caller writes, null or an object, with its comma. The two
// braces at the end close the gap and then the whole answer.
const std::string kNoGapFigures =
    R"("verdict":null,"moves":null,"gapForMoves":null,"minimumInTenths":null,"endRearGap":null,"endFrontGap":null,)"
    R"("centreForward":null,"startWindow":null}})";

struct JsonCase {
    const char* name;
    Strings texts;
    std::string gap;
    std::string members;  // from "coverage" on
};

// The strings used here must be defined further up, because objects of one file are initialised in
// the order of their definitions. The gaps step through the thresholds: 6415 lies between 5542 and
// 6416 and takes 3 moves, 5300 lies between 5219 and 5542 and takes 5, and 4500 is just the car's
// length. At 6500 the spare 84.8 mm stretch the start window from -891 back to -976, with 42 mm on
// either side of its middle at -934.
const std::vector<JsonCase> kJsonCases{
    {"one_move", kTypicalCar, "6500",
     kTypicalClearances +
         R"(,"gap":{"error":null,"verdict":"fits","moves":1,"gapForMoves":[6416,5542,5219],"minimumInTenths":64152,)"
         R"("endRearGap":84,"endFrontGap":1915,"centreForward":915,)"
         R"("startWindow":{"rearmost":-976,"foremost":-891,"middle":-934,"frontMargin":42,"rearMargin":42}}})"},
    // The printed minimum is 0.2 mm short of the exact one.
    {"the_printed_minimum", kTypicalCar, "6415", kTypicalClearances + severalMoves("fits", "3")},
    {"five_moves", kTypicalCar, "5300", kTypicalClearances + severalMoves("fits", "5")},
    {"eleven_moves", kTypicalCar, "5000", kTypicalClearances + severalMoves("fits", "11")},
    {"too_tight", kTypicalCar, "4600", kTypicalClearances + severalMoves("tooTight", "null")},
    {"as_long_as_the_car", kTypicalCar, "4500", kTypicalClearances + severalMoves("impossible", "null")},
    {"no_stop_clears_both", kCloseBy, "6500",
     R"(,"coverage":"covered","clearances":{"laneWidth":2509,"rearOverKerb":327,"firstArcHitsFrontCar":true,)"
     R"("minimumSafeDistance":27,"asPrinted":{"kerbDistance":65,"frontOverlap":37}},)"
     R"("gap":{"error":null,"verdict":"fits","moves":1,"gapForMoves":[6416,5542,5219],"minimumInTenths":64152,)"
     R"("endRearGap":84,"endFrontGap":1915,"centreForward":915,"startWindow":null}})"},
    {"beyond_a_quarter_turn", kBeyondQuarterTurn, "7000",
     R"(,"coverage":"beyondQuarterTurn","clearances":null,"gap":{"error":null,)" + kNoGapFigures},
    {"half_width_path", kHalfWidth, "7000",
     R"(,"coverage":"noManoeuvre","clearances":null,"gap":{"error":null,)" + kNoGapFigures},
};

class JsonWithAGap : public testing::TestWithParam<JsonCase> {};

// --json --gap and a batch record with the gap in its sixth field give the same members.
TEST_P(JsonWithAGap, HasTheGapsFigures) {
    const JsonCase& c = GetParam();
    const Finished one = parkcalc(with({"--json", "--gap", c.gap}, c.texts));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(manoeuvreMembers(one.out), c.members + "\n");
    const std::string record = c.texts[0] + "\t" + c.texts[1] + "\t" + c.texts[2] + "\t" + c.texts[3] + "\t" +
                               c.texts[4] + "\t" + c.gap + "\n";
    // Compares the whole object, so the sentences and the working before coverage must agree as
    // well.
    EXPECT_EQ(parkcalc({"--batch"}, record).out, one.out);
}

// GoogleTest allows only letters, digits and underscores in these names and wants each to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, JsonWithAGap, testing::ValuesIn(kJsonCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A batch's gap that is no length keeps the guide; a header may name the sixth column;
// seven fields are too many.
TEST(BatchWithAGap, RefusedGapsKeepTheGuide) {
    // The tab at the end opens the sixth field: what is appended is the gap, and a bare line end
    // leaves it empty.
    const std::string car = "4500\t1800\t2700\t5500\t500\t";
    // The header gets no answer, so six lines give five objects. With the comma as separator the
    // first gap is 6500.5.
    const Finished run = parkcalc({"--batch", "--separator", ","},
                                  "L\tB\tla\tR\td\tLücke\n" + car + "6500,5\n" + car + "\"6500\"\n" + car + "1e16\n" +
                                      car + "\n" + car + "1\t2\n");
    // Refused gaps and a record with too many fields are answers like the others, so the run
    // itself succeeds.
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> objects;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        objects.push_back(run.out.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(objects.size(), 5U);
    EXPECT_NE(objects[0].find(R"("gap":{"error":null,"verdict":"fits","moves":1,)"), std::string::npos);
    // Quotes mean nothing in the tab-separated format. They stay part of the text, which is then
    // no number, and the message repeats them inside its own quotes.
    EXPECT_EQ(manoeuvreMembers(objects[1]),
              kTypicalClearances + R"(,"gap":{"error":{"kind":"EConvertError",)"
                                   R"("message":"'\"6500\"' ist kein gültiger Fließkommawert."},)" + kNoGapFigures);
    // 1e16 does read as a number, so it is refused for its size and under another kind.
    EXPECT_EQ(manoeuvreMembers(objects[2]),
              kTypicalClearances + R"(,"gap":{"error":{"kind":"UnusableGap","message":"Parklücke: „1e16“ ist zu groß."},)" +
                  kNoGapFigures);
    // An empty sixth field counts as no gap: the object closes right after the clearances, without
    // a gap member.
    EXPECT_EQ(manoeuvreMembers(objects[3]), kTypicalClearances + "}");
    EXPECT_EQ(objects[4], R"({"lines":[],"error":{"kind":"BadRecord","message":"Der Datensatz hat 7 Felder statt 5."},)"
                          R"("minimumSpace":null,"startOffset":null,"startSide":null,"turningDegrees":null,)"
                          R"("working":{"rm":null,"Lmin":null,"X":null,"XNarrowed":null,"alpha":null,"path":null,)"
                          R"("F":null,"alphaDegrees":null},"coverage":"noManoeuvre","clearances":null})");
}

// A CSV record with a gap: its row goes on after the message with the gap's columns;
// one without keeps the row of a batch without gaps, also in the same input.
TEST(CsvWithAGap, RowsGainTheGapsColumns) {
    const std::string car = "4500;1800;2700;5500;500;";
    const Finished run = parkcalc({"--batch", "--csv", "--separator", ","},
                                  "L;B;la;R;d;gap\r\n" + car + "6500\r\n" + car + "6415\r\n" + car + "4600\r\n" + car +
                                      "\"65;00\"\r\n" + car + "\r\n4500;1800;2700;5500;500\r\n3300;1800;2700;3300;500;7000\r\n");
    EXPECT_EQ(run.status, 0);
    // The two semicolons at the end enclose the empty message column, so each expected row goes on
    // with the gap as it was typed.
    const std::string typical = "4500;1800;2700;5500;500;6415;891;hinter;45;;";
    // A row with a gap has 26 columns: the ten of a plain row, then the gap, coverage, verdict,
    // moves, three gaps for moves, two end gaps, the shift to the centre, five for the start
    // window and the gap's error. Missing figures leave empty columns, so the positions hold. The
    // empty gap and the record of five fields both give the plain kTypicalRow.
    EXPECT_EQ(run.out, kCsvHeader + typical + "6500;covered;fits;1;6416;5542;5219;84;1915;915;-976;-891;-934;42;42;\r\n" +
                           typical + "6415;covered;fits;3;6416;5542;5219;;;;;;;;;\r\n" + typical +
                           "4600;covered;tooTight;;6416;5542;5219;;;;;;;;;\r\n" + typical +
                           "\"65;00\";covered;;;;;;;;;;;;;;\"'65;00' ist kein gültiger Fließkommawert.\"\r\n" +
                           kTypicalRow + kTypicalRow +
                           "3300;1800;2700;3300;500;3898;1927;hinter;98;;7000;beyondQuarterTurn;;;;;;;;;;;;;;\r\n");
}

// The text with --gap: the guide, a blank line, then the notes.
struct NotesCase {
    const char* name;
    Strings arguments;
    std::string out;
};

// The notes after the sentence on the gap, the same for each gap tried with the typical car. The
// German sentences write 45,2 with a comma although the program runs in the C locale.
const std::string kTypicalNotes =
    "Neben den parkenden Fahrzeugen braucht das Einparken 3009 mm Fahrbahnbreite.\n"
    "Ihr Auto ragt beim Einparken bis zu 327 mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe "
    "Bordsteine.\n"
    "Genau sind es 45,2 Grad; die Anleitung nennt 45.\n"
    "Wer genau 45 Grad dreht, steht am Ende 20 mm vom Bordstein entfernt und streift beim Gegenlenken das Fahrzeug "
    "rechts von Ihnen um 8 mm: Halten Sie dafür 8 mm weiter hinten, als die Anleitung sagt.\n"
    "Lenkrad: geradeaus, dann ganz nach rechts, dann ganz nach links.\n";
// The added line end is the blank line before the notes. kEnglishGuide has none, because the last
// case expects that guide alone.
const std::string kTypicalGuide = expected::text(expected::kTypicalCar) + "\n";
const std::string kEnglishGuide =
    "The space must be at least 6415 mm long.\n\n"
    "Drive straight on until your rear is 891 mm behind the rear of the car on your right.\n\n"
    "Turn the steering wheel as far as it goes and reverse until your car has turned by 45 degrees.\n\n"
    "Turn the steering wheel as far as it goes the other way and keep going until your car is parallel to the road "
    "again.\n";

const std::vector<NotesCase> kNotesCases{
    {"one_move", with({"--gap", "6500"}, kTypicalCar),
     kTypicalGuide +
         "Passt in einem Zug: Halten Sie mit Ihrem Heck 934 mm hinter dem Heck des Fahrzeugs rechts von Ihnen – vorne "
         "und hinten bleiben je 42 mm.\n" +
         kTypicalNotes},
    {"one_move_in_english", with({"--gap", "6500", "--language", "en"}, kTypicalCar),
     kEnglishGuide + "\n" +
         "Fits in one move: stop with your rear 934 mm behind the rear of the car on your right – 42 mm remain in "
         "front and behind.\n"
         "Beside the parked cars the manoeuvre needs 3009 mm of road width.\n"
         "Your car reaches up to 327 mm beyond the kerb while parking: mind posts, walls and high kerbs.\n"
         "Exactly the angle is 45.2 degrees; the guide gives 45.\n"
         "Turning exactly 45 degrees, you end 20 mm from the kerb and touch the car on your right by 8 mm while "
         "counter-steering: stop 8 mm further back than the guide says.\n"
         "Steering wheel: straight, then fully to the right, then fully to the left.\n"},
    // The printed minimum: what it leaves out is said.
    {"three_moves", with({"--separator", ",", "--gap", "6415,0"}, kTypicalCar),
     kTypicalGuide +
         "Passt in 3 Zügen, vor und zurück; es passt in einem Zug ab 6415,2 mm (die Anleitung nennt abgerundet 6415 "
         "mm).\n" +
         kTypicalNotes},
    {"too_tight", with({"--gap", "4600"}, kTypicalCar),
     kTypicalGuide +
         "Zu kurz, auch in mehreren Zügen: Es passt in 5 Zügen ab 5219 mm, in 3 Zügen ab 5542 mm, in einem Zug ab "
         "6415,2 mm (die Anleitung nennt abgerundet 6415 mm).\n" +
         kTypicalNotes},
    {"no_longer_than_the_car", with({"--gap", "4500"}, kTypicalCar),
     kTypicalGuide + "Zu kurz: Die Lücke ist nicht länger als Ihr Auto.\n" + kTypicalNotes},
    {"first_arc_on_the_front_car", with({"--gap", "6500"}, kCloseBy),
     expected::text(expected::guide("6415", "hinter", "1437", "39")) + "\n" +
         "Die Lücke reicht für einen Zug, doch von keinem Haltepunkt aus kommt Ihr Auto hinein, ohne ein parkendes "
         "Fahrzeug zu berühren.\n"
         "Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug rechts von Ihnen; es braucht "
         "einen Sicherheitsabstand von mindestens 27 mm.\n"
         "Neben den parkenden Fahrzeugen braucht das Einparken 2509 mm Fahrbahnbreite.\n"
         "Ihr Auto ragt beim Einparken bis zu 327 mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe "
         "Bordsteine.\n"
         "Genau sind es 39,7 Grad; die Anleitung nennt 39.\n"
         "Wer genau 39 Grad dreht, steht am Ende 65 mm vom Bordstein entfernt und streift beim Gegenlenken das "
         "Fahrzeug rechts von Ihnen um 37 mm: Halten Sie dafür 37 mm weiter hinten, als die Anleitung sagt.\n"
         "Lenkrad: geradeaus, dann ganz nach rechts, dann ganz nach links.\n"},
    {"beyond_a_quarter_turn", with({"--gap", "7000"}, kBeyondQuarterTurn),
     expected::text(expected::guide("3898", "hinter", "1927", "98")) + "\n" +
         "Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug.\n"},
    {"no_figures", with({"--gap", "7000"}, kHalfWidth),
     expected::text(expected::halfWidthGuide("90")) + "\nFür diese Maße gibt es keine Zahlen zum Einparken und zur "
                                                      "Lücke.\n"},
    // Without --gap the text is the guide's alone, in either language.
    {"english_guide", with({"--language", "en"}, kTypicalCar), kEnglishGuide},
};

class TextWithAGap : public testing::TestWithParam<NotesCase> {};

TEST_P(TextWithAGap, FollowsTheGuideWithTheNotes) {
    const Finished run = parkcalc(GetParam().arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, GetParam().out);
    // Warnings such as the one about the car on the right belong to the notes on standard output,
    // not to the errors.
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextWithAGap, testing::ValuesIn(kNotesCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A failure has no notes; its message in English explains it as the page does, but
// for texts that are not UTF-8, which are not read.
struct FailureCase {
    const char* name;
    Strings arguments;
    // What was written before the failure: the first sentence and its blank line if the
    // calculation broke off midway, nothing if a text was not read.
    std::string out;
    std::string err;
};

class FailureWithAGap : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureWithAGap, HasNoNotes) {
    const Finished run = parkcalc(GetParam().arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_EQ(run.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureWithAGap,
    testing::Values(
        FailureCase{"german", {"--gap", "6500", "4500", "1800", "2700", "2e9", "2e9"},
                    expected::text(expected::kLinesBeforeFailure), "parkcalc: Fehler bei Fließkommaoperation.\n"},
        FailureCase{"english", {"--gap", "6500", "--language", "en", "4500", "1800", "2700", "2e9", "2e9"},
                    "The space must be at least 2685082 mm long.\n\n",
                    "parkcalc: The dimensions give figures too large for a guide. Are the units right (mm)?\n"},
        FailureCase{"english_not_a_number", {"--language", "en", "4500", "x", "2700", "5500", "500"}, "",
                    "parkcalc: Width: \"x\" is not a number.\n"},
        FailureCase{"english_not_utf8", {"--language", "en", "45\xFF", "1800", "2700", "5500", "500"}, "",
                    "parkcalc: Der Text für L ist kein gültiges UTF-8.\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// Wrong calls of the two options.
struct UsageCase {
    const char* name;
    Strings arguments;
    std::string reason;
};

class GapAndLanguageOptions : public testing::TestWithParam<UsageCase> {};

TEST_P(GapAndLanguageOptions, RefuseWrongCalls) {
    const Finished run = parkcalc(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The frame around the reason is German in each case, also where --language en was given.
    EXPECT_EQ(run.err, "parkcalc: " + GetParam().reason + "\nparkcalc: „parkcalc --help“ liefert weitere Informationen.\n");
}

// A gap of 1e16, which a batch answers with an error object and status 0, is a wrong call here,
// since it is the value of an option. Once the comma is the separator the point no longer counts,
// so 6500.0 is refused too. A repeated --gap is an error rather than a choice of the last value.
INSTANTIATE_TEST_SUITE_P(
    Cases, GapAndLanguageOptions,
    testing::Values(
        UsageCase{"gap_not_a_number", with({"--gap", "6,5m"}, kTypicalCar),
                  "ungültiger Wert für --gap: '6,5m' ist kein gültiger Fließkommawert."},
        UsageCase{"gap_other_separator", with({"--separator", ",", "--gap", "6500.0"}, kTypicalCar),
                  "ungültiger Wert für --gap: '6500.0' ist kein gültiger Fließkommawert."},
        UsageCase{"gap_too_long", with({"--gap", "1e16"}, kTypicalCar),
                  "ungültiger Wert für --gap: Parklücke: „1e16“ ist zu groß."},
        UsageCase{"gap_in_a_batch", {"--batch", "--gap", "6500"},
                  "--gap gilt nur für ein Auto; im Stapel steht die Lücke in der sechsten Spalte"},
        UsageCase{"gap_with_the_drawing_only", with({"--svg", "-", "--gap", "6500"}, kTypicalCar),
                  "--gap gilt nicht mit --svg -, das nur die Zeichnung schreibt"},
        UsageCase{"gap_twice", with({"--gap", "6500", "--gap", "6600"}, kTypicalCar),
                  "--gap braucht genau einen Wert"},
        UsageCase{"language_unknown", with({"--language", "fr"}, kTypicalCar), "--language braucht de oder en"},
        UsageCase{"language_of_json", with({"--json", "--language", "en"}, kTypicalCar),
                  "--language gilt für die Sätze und die Zeichnung, nicht für JSON oder --batch"},
        UsageCase{"language_of_a_batch", {"--batch", "--language", "en"},
                  "--language gilt für die Sätze und die Zeichnung, nicht für JSON oder --batch"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
