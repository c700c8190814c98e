// parkcalc's outputs for scripts, spreadsheets and the eye: --json, --batch --csv, --svg.

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <csv.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "csv_rows.h"
#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

// The locale is fixed so that the decimal separator does not depend on the machine running the
// tests.
Finished parkcalc(const Strings& arguments, const std::string& input = "") {
    return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {"LC_ALL=C.UTF-8"});
}

const Strings kTypicalCar{"4500", "1800", "2700", "5500", "500"};

Strings with(Strings options, const Strings& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    return options;
}

// --json: the batch object of one car, its working exact.

const std::string kTypicalLines =
    R"({"lines":["Die Parklücke muss mindestens eine Größe von 6415 mm haben.","",)"
    R"("Fahren Sie so lange gerade, sodass Ihr Heck um 891 mm hinter dem Heck des Fahrzeugs rechts von Ihnen steht.","",)"
    R"("Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 45 Grad gedreht hat.","",)"
    R"("Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur Straße steht!"],)";
// Closes the object, so it can only stand at the end of an expected answer.
const std::string kNoManoeuvre = R"("coverage":"noManoeuvre","clearances":null})";
// What follows the error of a car whose texts were not read. The figures are present as null
// rather than left out, so a script finds the same keys as in a successful answer.
const std::string kNoWorking =
    R"("minimumSpace":null,"startOffset":null,"startSide":null,"turningDegrees":null,)"
    R"("working":{"rm":null,"Lmin":null,"X":null,"XNarrowed":null,"alpha":null,"path":null,"F":null,"alphaDegrees":null},)" +
    kNoManoeuvre + "\n";
// Ends inside the object; the case that uses it adds the closing brace and the line end.
const std::string kTypicalClearances =
    R"("coverage":"covered","clearances":{"laneWidth":3009,"rearOverKerb":327,"firstArcHitsFrontCar":false,)"
    R"("minimumSafeDistance":27,"asPrinted":{"kerbDistance":20,"frontOverlap":8}})";

struct JsonCase {
    const char* name;
    Strings texts;
    int status;
    std::string out;
};

class JsonOfOneCar : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonOfOneCar, IsTheBatchObjectWithFiguresAndWorking) {
    const JsonCase& c = GetParam();
    const Finished run = parkcalc(with({"--json"}, c.texts));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    // A failure is told inside the object, so the error stream stays empty even where the status
    // is 1.
    EXPECT_EQ(run.err, "");
}

// The working can be followed by hand. For the typical car rm = sqrt(5500² − 2700²) − 900 =
// 3891.66, X = 1 − 2300 / (2 · rm) = 0.7045 is the cosine of alpha, F = 2 · rm · sin(alpha) =
// 5523.88, and Lmin − F = 891.3 gives the offset 891, hinter because it is positive. With 2e9 the
// same difference is about −3.46e9, below the smallest 32-bit integer: the side vor is known, the
// offset is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonOfOneCar,
    testing::Values(
        // The doubles are the shortest texts that read back; the extended values have 21 digits.
        JsonCase{"typical_car", kTypicalCar, 0,
                 kTypicalLines +
                     R"("error":null,"minimumSpace":6415,"startOffset":891,"startSide":"hinter","turningDegrees":45,)"
                     R"("working":{"rm":3891.6594202843758,"Lmin":6415.18947747801,"X":"0.70449623777304595367",)"
                     R"("XNarrowed":"0.704496237773128086701","alpha":0.7890832477223739,"path":"normal",)"
                     R"("F":"5523.88148556649561094","alphaDegrees":"45.2111397789680539289"},)" +
                     kTypicalClearances + "}\n"},
        JsonCase{"error_line_then_turning", {"4500", "-1000", "-2000", "-2000", "2000"}, 0,
                 R"({"lines":["Fehler! Die Eingaben können keinem Auto entsprechen.","",)"
                 R"("Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um 90 Grad gedreht hat.","",)"
                 R"("Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder parallel zur Straße steht!"],)"
                 R"("error":null,"minimumSpace":null,"startOffset":null,"startSide":null,"turningDegrees":90,)"
                 R"("working":{"rm":500.0,"Lmin":8232.050807568878,"X":"0","XNarrowed":"0","alpha":1.5707963267941523,)"
                 R"("path":"halfWidthBeyondRadius","F":null,"alphaDegrees":"89.9999999999573516152"},)" +
                     kNoManoeuvre + "\n"},
        // A failure keeps what was computed before it.
        JsonCase{"offset_beyond_32_bits", {"4500", "1800", "2700", "2e9", "2e9"}, 1,
                 R"({"lines":["Die Parklücke muss mindestens eine Größe von 2685082 mm haben.",""],)"
                 R"("error":{"kind":"EInvalidOp","message":"Fehler bei Fließkommaoperation."},)"
                 R"("minimumSpace":2685082,"startOffset":null,"startSide":"vor","turningDegrees":null,)"
                 R"("working":{"rm":1999999099.9981775,"Lmin":2685082.327671361,"X":"0.499999324999240624064",)"
                 R"("XNarrowed":"0.499999324999407690484","alpha":1.0471983306197217,"path":"normal",)"
                 R"("F":"3464101615.13336531259","alphaDegrees":null},)" +
                     kNoManoeuvre + "\n"},
        JsonCase{"not_a_number", {"4500", "x", "2700", "5500", "500"}, 1,
                 R"({"lines":[],"error":{"kind":"EConvertError","message":"'x' ist kein gültiger Fließkommawert."},)" +
                     kNoWorking},
        // Not read, as a batch does not read such a record: strict JSON readers take no such bytes.
        JsonCase{"not_utf8", {"45\xFF" "00", "1800", "2700", "5500", "500"}, 1,
                 R"({"lines":[],"error":{"kind":"BadRecord","message":"Der Text für L ist kein gültiges UTF-8."},)" +
                     kNoWorking}),
    [](const auto& p) { return std::string(p.param.name); });

// --batch --csv: one row per record, in order, whatever the record holds.

const std::string kWideTurnRow = "4000;1700;2500;6500;800;6374;352;vor;40;\r\n";
// The row of a record that could not be read names its lines first (see csv_test.cpp).
std::string tooLong(const std::string& lines) { return badRow(lines + "Der Datensatz ist länger als 1048576 Bytes."); }
// Covers both a quote in the middle of an unquoted text and text after a closing quote. The
// argument is the prefix that says where the record stands, such as "Zeile 1: ".
std::string misplacedQuote(const std::string& lines) {
    return badRow(lines + "Der Datensatz ist kein gültiges CSV: ein Anführungszeichen steht an falscher Stelle.");
}

struct CsvCase {
    const char* name;
    std::string input;
    std::string out;
};

class CsvBatch : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvBatch, AnswersEveryRecordInOrder) {
    const CsvCase& c = GetParam();
    const Finished run = parkcalc({"--batch", "--csv", "--separator", ","}, c.input);
    // Malformed records are answered in their rows, so the run succeeds however many there are.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kCsvHeader + c.out);
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvBatch,
    testing::Values(
        CsvCase{"plain_lf", "4500;1800;2700;5500;500\n4000;1700;2500;6500;800\n", kTypicalRow + kWideTurnRow},
        CsvCase{"header_and_crlf", "L;B;la;R;d\r\n4500;1800;2700;5500;500\r\n4000;1700;2500;6500;800", kTypicalRow + kWideTurnRow},
        // As a spreadsheet saves it again: a byte order mark, captions, every text quoted.
        CsvCase{"saved_by_a_spreadsheet",
                "\xEF\xBB\xBF\"Länge\";\"Breite\";\"Achsenabstand\";\"Radius\";\"SICHERHEITSABSTAND\"\r\n"
                "\"4500\";\"1800\";\"2700\";\"5500\";\"500\"\r\n\"4000,0\";1700;2500;6500;800\r\n",
                kTypicalRow + "4000,0;1700;2500;6500;800;6374;352;vor;40;\r\n"},
        CsvCase{"header_only_first", "4500;1800;2700;5500;500\nL;B;la;R;d\n",
                kTypicalRow + "L;B;la;R;d;;;;;'L' ist kein gültiger Fließkommawert.\r\n"},
        // Quotes, separators and line breaks inside a field survive, also into the message.
        CsvCase{"quoted_fields_round_trip", "\"4500;1\";\"a \"\"b\"\"\";\"x\r\ny\";5500;\" 500 \"\n4500;1800;2700;5500;500\n",
                "\"4500;1\";\"a \"\"b\"\"\";\"x\r\ny\";5500;\" 500 \";;;;;\"Zeilen 1–2: '4500;1' ist kein gültiger Fließkommawert.\"\r\n" +
                    kTypicalRow},
        CsvCase{"spaces_kept", " 4500 ;1800;2700;5500;500\n", "\" 4500 \";1800;2700;5500;500;6415;891;hinter;45;\r\n"},
        CsvCase{"error_line_and_failures",
                "4500;1800;2700;-5500;500\n4500;1800;2700;2e9;2e9\n4000;1200;800;1000;300\n",
                "4500;1800;2700;-5500;500;;;;;Fehler! Die Eingaben können keinem Auto entsprechen.\r\n"
                "4500;1800;2700;2e9;2e9;2685082;;vor;;Fehler bei Fließkommaoperation.\r\n"
                "4000;1200;800;1000;300;;;;;Fließkommadivision durch Null.\r\n"},
        // Malformed records each get their row, and the next record its own.
        CsvCase{"malformed_records",
                "ab\"c;1;2;3;4\n\"x\"y;1;2;3;4\n4500;1800;2700;5500;500\n\n1;2;3;4\n1;2;3;4;5;6;\n1;2\r3;4;5\n"
                "\xFF;1;2;3;4\n\"open;1;2;3;4\n4500;1800;2700;5500;500\n",
                misplacedQuote("Zeile 1: ") + misplacedQuote("Zeile 2: ") + kTypicalRow +
                    badRow("Zeile 4: Der Datensatz hat 1 Feld statt 5.") +
                    badRow("Zeile 5: Der Datensatz hat 4 Felder statt 5.") +
                    badRow("Zeile 6: Der Datensatz hat 7 Felder statt 5.") +
                    badRow("Zeile 7: Der Datensatz ist kein gültiges CSV: ein Wagenrücklauf steht außerhalb von "
                           "Anführungszeichen.") +
                    badRow("Zeile 8: Der Datensatz ist kein gültiges UTF-8.") +
                    badRow("Zeilen 9–10: Der Datensatz ist kein gültiges CSV: das Anführungszeichen aus Zeile 9 wird "
                           "nicht geschlossen.")},
        // Over 1 MiB, also inside quotes across lines, is read through; what follows is answered.
        CsvCase{"oversized_records",
                std::string(1 << 20, '1') + ";1;2;3;4\n\"" + std::string(1 << 19, 'x') + "\n" +
                    std::string(1 << 19, 'y') + "\n\";1;2;3;4\n4500;1800;2700;5500;500\n" +
                    std::string((1 << 20) - 8, '9') + ";1;2;3;4\r\n",
                tooLong("Zeile 1: ") + tooLong("Zeilen 2–4: ") + kTypicalRow + std::string((1 << 20) - 8, '9') +
                    ";1;2;3;4;;;;;'" +
                    std::string((1 << 20) - 8, '9') + "' ist kein gültiger Fließkommawert.\r\n"}),
    [](const auto& p) { return std::string(p.param.name); });

// A record of 100 MB, a quoted field across many lines, is read through in the memory
// of a normal run, with one thread or several.
TEST(CsvBatch, LongRecordKeepsMemoryFlat) {
    // AddressSanitizer's quarantine keeps every freed block, so under it the steps by
    // which a record's text grows to the limit would all count as resident at once.
    const std::vector<std::string> environment{"LC_ALL=C.UTF-8", "ASAN_OPTIONS=quarantine_size_mb=0"};
    const std::string car = "4500;1800;2700;5500;500\n";
    // The baseline has the same three cars without the long record, so a higher peak in the other
    // run is due to that record.
    Streams normal;
    normal.pieces = {{car, 3}};
    Streams longRecord;
    longRecord.pieces = {{"\"", 1}, {"xxxxxxxxx\n", 10'000'000}, {"\";1;2;3;4\n", 1}, {car, 3}};
    for (const Strings& arguments : {Strings{"--batch", "--csv"}, Strings{"--batch", "--csv", "--jobs", "4"}}) {
        const Finished small = runProgram(PARKCALC_PATH, arguments, normal, environment);
        const Finished large = runProgram(PARKCALC_PATH, arguments, longRecord, environment);
        EXPECT_EQ(small.out, kCsvHeader + kTypicalRow + kTypicalRow + kTypicalRow);
        EXPECT_EQ(large.status, 0);
        EXPECT_EQ(large.out, kCsvHeader + tooLong("Zeilen 1–10000001: ") + kTypicalRow + kTypicalRow + kTypicalRow);
        // A peak of 0 would mean that nothing was measured, and the limit below would then have no
        // baseline.
        EXPECT_GT(small.peakKilobytes, 0);
        // The allowance of 4 MiB leaves room for a record's text up to its limit of 1 MiB, but a
        // program that kept the 100 MB would far exceed it.
        EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 4096)
            << testing::PrintToString(arguments) << ": a normal run took " << small.peakKilobytes << " kB";
    }
}

TEST(CsvBatch, WantsBatchMode) {
    // --csv is a format of the batch only. With a single car it is a wrong call, status 2, and not
    // even the guide is written.
    const Finished run = parkcalc(with({"--csv"}, kTypicalCar));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
}

// --svg: the drawing, written whole or not at all.

Strings filesIn(const std::string& folder) {
    // Names with a leading dot are listed too, so a hidden temporary file would show up. A folder
    // that cannot be opened gives an empty list. The order is whatever readdir delivers, so a test
    // that expects more than one name would have to sort.
    Strings names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// Gives each test an empty folder, so that comparing the list of its files shows whether the
// program left anything beside the drawing.
class Drawing : public testing::Test {
protected:
    // The process number keeps test processes that run side by side apart. If the folder still
    // exists from an earlier process with the same number, mkdir changes nothing and the loop
    // removes the old files.
    void SetUp() override {
        folder_ = testing::TempDir() + "parkcalc_svg_" + std::to_string(getpid());
        mkdir(folder_.c_str(), 0700);
        for (const std::string& name : filesIn(folder_)) unlink((folder_ + "/" + name).c_str());
    }
    // rmdir removes only an empty folder, so the files have to go first. GoogleTest calls this
    // after a failed assertion as well.
    void TearDown() override {
        for (const std::string& name : filesIn(folder_)) unlink((folder_ + "/" + name).c_str());
        rmdir(folder_.c_str());
    }
    std::string folder_;
};

// Start and end are checked so that a drawing cut short, or one with other output around it, does
// not pass. The figures are sought together with the > and < around them, so 45° cannot match as
// part of a longer text.
bool isDrawingOfTheTypicalCar(const std::string& svg) {
    return svg.starts_with("<?xml") && svg.ends_with("</svg>\n") &&
           svg.find(">Parklücke mindestens 6415 mm<") != std::string::npos &&
           svg.find(">891 mm hinter<") != std::string::npos && svg.find(">45°<") != std::string::npos;
}

TEST_F(Drawing, GoesToTheFileBesideTheGuideAndRenders) {
    const std::string path = folder_ + "/manoeuvre.svg";
    const Finished run = parkcalc(with({"--svg", path}, kTypicalCar));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("Die Parklücke muss mindestens eine Größe von 6415 mm haben.\n")) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(isDrawingOfTheTypicalCar(contents(path)));
    // Has to come before the PNG is written, which goes to the same folder.
    EXPECT_EQ(filesIn(folder_), Strings{"manoeuvre.svg"});

    const std::string png = folder_ + "/manoeuvre.png";
    const Finished render = runProgram(RSVG_CONVERT_PATH, {"--format=png", "--output", png, path}, {"", "", ""}, {});
    EXPECT_EQ(render.status, 0) << render.err;
    // These eight bytes are the signature that begins every PNG file; they show that an image was
    // written, beyond the converter's own status.
    EXPECT_TRUE(contents(png).starts_with("\x89PNG\r\n\x1A\n"));
}

TEST_F(Drawing, AloneOnStandardOutputWithDash) {
    const Finished run = parkcalc(with({"--svg", "-"}, kTypicalCar));
    EXPECT_EQ(run.status, 0);
    // Since the output must begin with the XML declaration, this also shows that the guide is not
    // written in front of the drawing.
    EXPECT_TRUE(isDrawingOfTheTypicalCar(run.out));
    EXPECT_EQ(run.err, "");
}

TEST_F(Drawing, MirroredForTheLeftWithTheSameFigures) {
    const Finished run = parkcalc(with({"--svg", "-", "--mirror"}, kTypicalCar));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(isDrawingOfTheTypicalCar(run.out));
    EXPECT_NE(run.out.find(">Fahrzeug links von Ihnen<"), std::string::npos);
    // The drawing may not name the right side anywhere once it is mirrored, while the check before
    // it wants the unmirrored figures.
    EXPECT_EQ(run.out.find("rechts"), std::string::npos);
}

struct NoDrawingCase {
    const char* name;
    Strings texts;
    std::string out;
    std::string err;
};

class NoDrawing : public testing::TestWithParam<NoDrawingCase> {};

TEST_P(NoDrawing, LeavesAnEarlierFileAsItWas) {
    const NoDrawingCase& c = GetParam();
    // A parameterised test needs a fixture derived from TestWithParam, so this one cannot use
    // Drawing and makes and removes its folder itself.
    const std::string folder = testing::TempDir() + "parkcalc_nosvg_" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/manoeuvre.svg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program runs.
    std::ofstream(path) << "earlier drawing";
    const Finished run = parkcalc(with({"--svg", path}, c.texts));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(contents(path), "earlier drawing");
    // A second name here would be a temporary file left behind.
    EXPECT_EQ(filesIn(folder), Strings{"manoeuvre.svg"});
    unlink(path.c_str());
    rmdir(folder.c_str());
}

const std::string kImpossibleLine = "Fehler! Die Eingaben können keinem Auto entsprechen.\n";
const std::string kUnfinished = "parkcalc: Keine Zeichnung, denn die Berechnung ist nicht zu Ende gekommen.\n";

// In the first case the calculation does end, but its answer is the error line alone, so the
// reason given is the car itself. In the other two it breaks off, and the errors name first that
// failure and then the missing drawing. What the guide had written by then stays on standard
// output.
INSTANTIATE_TEST_SUITE_P(
    Runs, NoDrawing,
    testing::Values(
        NoDrawingCase{"error_line_alone", {"4500", "1800", "2700", "-5500", "500"}, kImpossibleLine,
                      "parkcalc: Keine Zeichnung, denn die Eingaben können keinem Auto entsprechen.\n"},
        NoDrawingCase{"not_a_number", {"4500", "x", "2700", "5500", "500"}, "",
                      "parkcalc: 'x' ist kein gültiger Fließkommawert.\n" + kUnfinished},
        NoDrawingCase{"failure_after_two_lines", {"4500", "1800", "2700", "2e9", "2e9"},
                      "Die Parklücke muss mindestens eine Größe von 2685082 mm haben.\n\n",
                      "parkcalc: Fehler bei Fließkommaoperation.\n" + kUnfinished}),
    [](const auto& p) { return std::string(p.param.name); });

// A write cut short, here by a file size limit the child inherits, leaves neither a
// part of the drawing nor a temporary file, and the earlier file as it was.
TEST_F(Drawing, CutShortLeavesTheEarlierFile) {
    const std::string path = folder_ + "/manoeuvre.svg";
    std::ofstream(path) << "earlier drawing";
    // The guide fits, the drawing does not.
    const Finished run = underFileSizeLimit(4000, [&] { return parkcalc(with({"--svg", path}, kTypicalCar)); });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "parkcalc: Die Zeichnung konnte nicht nach „" + path +
                           "“ geschrieben werden: Die Datei würde zu groß.\n");
    // The old content can only survive if the new drawing is not written straight into the file of
    // that name.
    EXPECT_EQ(contents(path), "earlier drawing");
    EXPECT_EQ(filesIn(folder_), Strings{"manoeuvre.svg"});
}

TEST(DrawingFile, NotWrittenWhereItCannotBe) {
    const Finished run = parkcalc(with({"--svg", "/nonexistent-folder/manoeuvre.svg"}, kTypicalCar));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "parkcalc: Die Zeichnung konnte nicht nach „/nonexistent-folder/manoeuvre.svg“ geschrieben "
                       "werden: Das Verzeichnis gibt es nicht.\n");
}

TEST(DrawingFile, UsageErrors) {
    // Both would claim standard output, so the pair is a wrong call and not a failed drawing,
    // which would give 1.
    EXPECT_EQ(parkcalc(with({"--svg", "-", "--json"}, kTypicalCar)).status, 2);
    EXPECT_EQ(parkcalc({"--batch", "--svg", "x.svg"}).status, 2);
    EXPECT_EQ(parkcalc(with({"--svg", ""}, kTypicalCar)).status, 2);
}

// The figures of --json and --csv are those of the guide's own lines, on the records
// the cross-CPU comparison uses: realistic cars, the grid, wide-range and mutated texts.

struct GuideFigures {
    // Optional members keep a figure that is not given apart from one that is 0. In the defaulted
    // comparison two missing figures are equal, and a missing one differs from any number.
    std::optional<int> minimumSpace, startOffset, turningDegrees;
    std::optional<std::string> side;
    friend bool operator==(const GuideFigures&, const GuideFigures&) = default;
};

// std::stoi stops at the first character that is no digit, so "6415 mm haben." gives 6415. A line
// with the prefix must go on with a number, because stoi throws otherwise.
std::optional<int> numberAfter(const std::string& line, const std::string& prefix) {
    if (!line.starts_with(prefix)) return std::nullopt;
    return std::stoi(line.substr(prefix.size()));
}

// Lines that match no prefix, such as the blank ones and the error line, set nothing. Both sides
// share the offset's prefix, so the side is read from the words after the figure: " mm vor dem
// Heck" means vor, anything else hinter.
GuideFigures figuresOfLines(const nlohmann::json& lines) {
    GuideFigures f;
    for (const auto& item : lines) {
        const std::string line = item.get<std::string>();
        if (auto n = numberAfter(line, "Die Parklücke muss mindestens eine Größe von ")) f.minimumSpace = n;
        if (auto n = numberAfter(line, "Fahren Sie so lange gerade, sodass Ihr Heck um ")) {
            f.startOffset = n;
            f.side = line.find(" mm vor dem Heck") != std::string::npos ? "vor" : "hinter";
        }
        if (auto n = numberAfter(line, "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich "
                                       "ihr Wagen um ")) {
            f.turningDegrees = n;
        }
    }
    return f;
}

// Turns a null into an empty optional. The key must exist, since operator[] on a const object
// cannot add a missing one and its behaviour is then undefined.
template <class T>
std::optional<T> member(const nlohmann::json& object, const char* name) {
    return object[name].is_null() ? std::nullopt : std::optional<T>(object[name].get<T>());
}

// An empty column is the CSV's counterpart of null in the JSON.
std::optional<int> cell(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<int>(std::stoi(text));
}

// The last element of rows is the row being filled. The list therefore starts with one empty row,
// each field is appended to the last one, and each row's end opens the next.
std::vector<Strings> csvRows(const std::string& text) {
    struct Rows {
        std::vector<Strings> rows{Strings{}};
    } rows;
    csv_parser parser;
    // Without these flags libcsv tolerates stray quotes and a quoted field left open at the end;
    // with them such output counts as an error.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, ';');
    // libcsv strips spaces and tabs around unquoted fields by default. With no character counted
    // as a space they stay, as the comparison with the record's texts needs.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });
    const auto onField = [](void* s, std::size_t n, void* data) {
        static_cast<Rows*>(data)->rows.back().emplace_back(static_cast<const char*>(s), n);
    };
    const auto onRow = [](int, void* data) { static_cast<Rows*>(data)->rows.emplace_back(); };
    // csv_parse returns the number of bytes it handled, so a smaller number means that it stopped
    // at an error.
    EXPECT_EQ(csv_parse(&parser, text.data(), text.size(), onField, onRow, &rows), text.size());
    csv_fini(&parser, onField, onRow, &rows);
    csv_free(&parser);
    // The end of the last row opened one more, which nothing filled.
    rows.rows.pop_back();
    return rows.rows;
}

TEST(Figures, OfJsonAndCsvAreTheGuidesOnGeneratedRecords) {
    constexpr std::size_t kRecords = 100000;
    const Finished generated =
        runProgram(MAKE_BATCH_RECORDS_PATH, {std::to_string(kRecords)}, {"", "", ""}, {});
    ASSERT_EQ(generated.status, 0);
    std::string csvInput = generated.out;
    // Swapping tabs for semicolons keeps the records the same only while no text holds a semicolon
    // or a quote, so this is checked before the swap.
    ASSERT_EQ(csvInput.find_first_of(";\""), std::string::npos) << "texts would need quoting";
    std::replace(csvInput.begin(), csvInput.end(), '\t', ';');
    const Finished json = parkcalc({"--batch", "--separator", ","}, generated.out);
    const Finished csv = parkcalc({"--batch", "--csv", "--separator", ","}, csvInput);
    ASSERT_EQ(json.status, 0);
    ASSERT_EQ(csv.status, 0);
    const std::vector<Strings> rows = csvRows(csv.out);
    // The header is the extra row, so record i is found in rows[i + 1].
    ASSERT_EQ(rows.size(), kRecords + 1);

    std::istringstream records(generated.out), objects(json.out);
    std::string record, object;
    std::size_t mismatches = 0;
    // Stops after five disagreements, as a systematic error would otherwise print a failure for
    // each of the 100000 records.
    for (std::size_t i = 0; i < kRecords && mismatches < 5; ++i) {
        ASSERT_TRUE(std::getline(records, record));
        ASSERT_TRUE(std::getline(objects, object));
        const nlohmann::json answer = nlohmann::json::parse(object);
        const GuideFigures guide = figuresOfLines(answer["lines"]);
        GuideFigures inJson{member<int>(answer, "minimumSpace"), member<int>(answer, "startOffset"),
                            member<int>(answer, "turningDegrees"), member<std::string>(answer, "startSide")};
        // The side is known before its figure; the guide names it only with the figure.
        if (!inJson.startOffset) inJson.side.reset();
        // A sixth field, when there is one and it is not empty, is a gap: its figures
        // follow the message and join the object.
        const std::size_t fields = static_cast<std::size_t>(std::count(record.begin(), record.end(), '\t')) + 1;
        const std::string gap = fields == 6 ? record.substr(record.rfind('\t') + 1) : "";
        // A record refused as BadRecord has no gap columns in its row and no gap in its object,
        // even if its sixth field is filled.
        const bool withGap = !gap.empty() && (answer["error"].is_null() || answer["error"]["kind"] != "BadRecord");
        const Strings& row = rows[i + 1];
        // The ten columns are five texts, minimum, offset, side, angle and message; a gap adds
        // sixteen.
        ASSERT_EQ(row.size(), withGap ? 26u : 10u) << "record " << i;
        EXPECT_EQ(answer.contains("gap"), withGap) << "record " << i;
        if (withGap) {
            EXPECT_EQ(row[10], gap) << "record " << i;
        }
        GuideFigures inCsv{cell(row[5]), cell(row[6]), cell(row[8]),
                           row[7].empty() ? std::nullopt : std::optional<std::string>(row[7])};
        if (!inCsv.startOffset) inCsv.side.reset();
        // The texts are joined with tabs again to be compared with the record as it was generated.
        // For a record that was not read the five are empty, which leaves four tabs.
        std::string texts = row[0];
        for (std::size_t f = 1; f < 5; ++f) texts += "\t" + row[f];
        const bool bad = !answer["error"].is_null() && answer["error"]["kind"] == "BadRecord";
        const std::string message = answer["error"].is_null() ? "" : answer["error"]["message"].get<std::string>();
        // A record that could not be read names its line in CSV.
        const std::string csvMessage = bad ? "Zeile " + std::to_string(i + 1) + ": " + message : message;
        const std::string fiveTexts = fields == 6 ? record.substr(0, record.rfind('\t')) : record;
        // The message column holds the failure's message. Where there is no failure it may instead
        // hold the first sentence, because the error line of an impossible car goes there. The
        // guide's figures are the measure for both formats, so JSON and CSV cannot agree on a
        // wrong figure unnoticed.
        const bool agree = inJson == guide && inCsv == guide && texts == (bad ? "\t\t\t\t" : fiveTexts) &&
                           (row[9] == csvMessage || (message.empty() && row[9] == answer["lines"][0]));
        if (!agree) {
            ++mismatches;
            ADD_FAILURE() << "record " << i << ": " << record << "\n" << object;
        }
    }
}

}  // namespace
