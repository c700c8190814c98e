// How the batch formats take their input apart: which lines a CSV record took, the
// start of the input (byte order mark, header) in both formats, and memory with
// records of many fields or of the longest texts.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv_rows.h"
#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

Finished parkcalc(const Strings& arguments, const std::string& input) {
    return runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {"LC_ALL=C.UTF-8"});
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

const std::string kCar = "4500;1800;2700;5500;500\n";
std::string unclosed(int line) {
    return "Der Datensatz ist kein gültiges CSV: das Anführungszeichen aus Zeile " + std::to_string(line) +
           " wird nicht geschlossen.";
}

struct LinesCase {
    const char* name;
    std::string input;
    std::string out;
};

class CsvRecordLines : public testing::TestWithParam<LinesCase> {};

// A row that took more than one line, or whose record could not be read, begins its
// message with the lines; every line belongs to one row.
TEST_P(CsvRecordLines, AreNamedInTheMessage) {
    const LinesCase& c = GetParam();
    for (const char* jobs : {"1", "3"}) {
        const Finished run = parkcalc({"--batch", "--csv", "--jobs", jobs}, c.input);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, kCsvHeader + c.out) << "--jobs " << jobs;
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvRecordLines,
    testing::Values(
        LinesCase{"quote_open_to_the_end", "\"4500;1800;2700;5500;500\n" + repeated(kCar, 3),
                  badRow("Zeilen 1–4: " + unclosed(1))},
        LinesCase{"quote_closed_two_lines_later", kCar + "\"4500;1800\n2700\n\";5500;500\n" + kCar,
                  kTypicalRow + badRow("Zeilen 2–4: Der Datensatz hat 3 Felder statt 5.") + kTypicalRow},
        // The quote still open is the one that opened last, on the second line.
        LinesCase{"second_quote_left_open", kCar + "4500;1800;\"2700\n\";\"55\n00;500\r\n" + kCar,
                  kTypicalRow + badRow("Zeilen 2–5: " + unclosed(3))},
        LinesCase{"one_line_failures",
                  kCar + "4500;1800;2700;5500\r\n" + kCar + "4500;\"18\"00;2700;5500;500\n\n",
                  kTypicalRow + badRow("Zeile 2: Der Datensatz hat 4 Felder statt 5.") + kTypicalRow +
                      badRow("Zeile 4: Der Datensatz ist kein gültiges CSV: ein Anführungszeichen steht an "
                             "falscher Stelle.") +
                      badRow("Zeile 5: Der Datensatz hat 1 Feld statt 5.")},
        // A record of five texts across lines is answered; its message names them.
        LinesCase{"texts_across_lines", "\"45\n00\";1800;2700;5500;500\n" + kCar,
                  "\"45\n00\";1800;2700;5500;500;;;;;\"Zeilen 1–2: '45\n00' ist kein gültiger Fließkommawert.\"\r\n" +
                      kTypicalRow},
        LinesCase{"too_long_across_lines",
                  kCar + "\"" + repeated(std::string(1 << 10, 'x') + "\n", 1 << 10) + "\";1;2;3;4\n" + kCar,
                  kTypicalRow + badRow("Zeilen 2–1026: Der Datensatz ist länger als 1048576 Bytes.") + kTypicalRow},
        // A misplaced quote opens nothing: the record still ends with its line.
        LinesCase{"misplaced_quote_opens_nothing", "4500;18\"00;2700;5500;500\n" + kCar,
                  badRow("Zeile 1: Der Datensatz ist kein gültiges CSV: ein Anführungszeichen steht an falscher "
                         "Stelle.") +
                      kTypicalRow}),
    [](const auto& p) { return std::string(p.param.name); });

// Beyond the limit libcsv's buffer is emptied time and again, whatever the field
// holds and wherever it fills up (after a quote that may end it, too); the parser
// stays in step, and the next record is read as it stands.
TEST(CsvRecordLines, FieldsBeyondTheLimitLeaveTheParserInStep) {
    constexpr std::size_t kBuffer = (1 << 20) + 2;  // what libcsv may keep of a field
    std::vector<std::string> records{"\"" + std::string(3 << 20, ';') + "\";1;2;3;4\n",
                                     "\"" + repeated("\"\"", 2 << 20) + "\";1;2;3;4\n",
                                     std::string(3 << 20, 'x') + ";1;2;3;4\n"};
    for (std::size_t size = kBuffer - 2; size <= kBuffer + 1; ++size) {
        records.push_back("\"" + std::string(size, 'a') + "\";1;2;3;4\n");
        records.push_back("\"" + std::string(size, 'a') + "\"\"b\";1;2;3;4\n");
    }
    for (const std::string& record : records) {
        const Finished run = parkcalc({"--batch", "--csv"}, record + kCar);
        EXPECT_EQ(run.out, kCsvHeader + badRow("Zeile 1: Der Datensatz ist länger als 1048576 Bytes.") + kTypicalRow)
            << record.substr(0, 20) << "… of " << record.size() << " bytes";
    }
}

// The case a spreadsheet user meets: one quote too many in the first row of a long list.
TEST(CsvRecordLines, QuoteOpenToTheEndOfALongInputIsOneRowNamingAllLines) {
    const Finished run = parkcalc({"--batch", "--csv"}, "\"4500;1800;2700;5500;500\n" + repeated(kCar, 100'000));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kCsvHeader + badRow("Zeilen 1–100001: " + unclosed(1)));
}

// The start of the input is read alike in both formats: a UTF-8 byte order mark is
// skipped, and a first record naming the five columns, in any case, is a header.
struct StartCase {
    const char* name;
    std::string firstLine;  // fields separated by TAB; ";" for CSV
    bool header;
};

class InputStart : public testing::TestWithParam<StartCase> {};

TEST_P(InputStart, IsReadAlikeInBothFormats) {
    const StartCase& c = GetParam();
    const std::string record = "4500\t1800\t2700\t5500\t500\n";
    const Finished json = parkcalc({"--batch"}, record);
    ASSERT_EQ(json.status, 0);
    const Finished tsv = parkcalc({"--batch"}, c.firstLine + "\n" + record);
    EXPECT_EQ(tsv.status, 0);
    if (c.header) {
        EXPECT_EQ(tsv.out, json.out) << "TSV";
    } else {
        EXPECT_EQ(tsv.out.substr(tsv.out.find('\n') + 1), json.out) << "TSV";
    }
    std::string csvInput = c.firstLine + "\r\n" + record;
    std::replace(csvInput.begin(), csvInput.end(), '\t', ';');
    const Finished csv = parkcalc({"--batch", "--csv"}, csvInput);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out.substr(kCsvHeader.size()).starts_with(kTypicalRow), c.header) << "CSV: " << csv.out;
    EXPECT_EQ(csv.out.ends_with(kTypicalRow), true) << "CSV";
}

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, InputStart,
    testing::Values(StartCase{"letters", "L\tB\tla\tR\td", true},
                    StartCase{"upper_case_words", "LÄNGE\tBREITE\tACHSENABSTAND\tRADIUS\tSICHERHEITSABSTAND", true},
                    StartCase{"mixed_case_words", "läNGE\tBreite\tachsenAbstand\tRadius\tSicherheitsabstand", true},
                    StartCase{"byte_order_mark_and_header", kBom + "Länge\tB\tLA\tr\tD", true},
                    StartCase{"not_the_columns", "L\tB\tla\tR\tdd", false},
                    StartCase{"no_folding_into_other_letters", "LAENGE\tB\tla\tR\td", false}),
    [](const auto& p) { return std::string(p.param.name); });

// A byte order mark before the first record leaves it a record like any other.
TEST(InputStart, ByteOrderMarkBeforeARecordIsSkippedInBothFormats) {
    const Finished plain = parkcalc({"--batch"}, "4500\t1800\t2700\t5500\t500\n");
    const Finished marked = parkcalc({"--batch"}, kBom + "4500\t1800\t2700\t5500\t500\n");
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.out, plain.out);
    const Finished csv = parkcalc({"--batch", "--csv"}, kBom + kCar);
    EXPECT_EQ(csv.out, kCsvHeader + kTypicalRow);
}

// Fields beyond the fifth are counted, not kept: records of a million fields cost no
// more memory than a normal run, with one thread or several.
TEST(CsvFields, ManyFieldsKeepMemoryFlat) {
    const std::vector<std::string> environment{"LC_ALL=C.UTF-8", "ASAN_OPTIONS=quarantine_size_mb=0"};
    Streams normal;
    normal.pieces = {{kCar, 3}};
    Streams manyFields;
    manyFields.pieces = {{std::string((1 << 20) - 1, ';') + "\n", 200}, {kCar, 3}};
    for (const char* jobs : {"1", "8"}) {
        const Strings arguments{"--batch", "--csv", "--jobs", jobs};
        const Finished small = runProgram(PARKCALC_PATH, arguments, normal, environment);
        const Finished large = runProgram(PARKCALC_PATH, arguments, manyFields, environment);
        EXPECT_EQ(large.status, 0);
        std::string rows;
        for (int line = 1; line <= 200; ++line) {
            rows += badRow("Zeile " + std::to_string(line) + ": Der Datensatz hat 1048576 Felder statt 5.");
        }
        EXPECT_EQ(large.out, kCsvHeader + rows + kTypicalRow + kTypicalRow + kTypicalRow);
        EXPECT_GT(small.peakKilobytes, 0);
        EXPECT_LT(large.peakKilobytes, small.peakKilobytes + 4096)
            << "--jobs " << jobs << ": a normal run took " << small.peakKilobytes << " kB";
    }
}

// The longest text a record may hold, not a number: the answer quotes it, a CSV row
// twice. Such records cost each thread a few copies of one record more than a normal
// run, not a copy per step of the answer, in either format.
TEST(BatchMemory, LongestTextsKeepMemoryFlat) {
    const std::vector<std::string> environment{"LC_ALL=C.UTF-8", "ASAN_OPTIONS=quarantine_size_mb=0"};
    const std::string rest = ";1800;2700;5500;500";
    const std::string text((1 << 20) - rest.size(), 'x');
    const std::string message = "'" + text + "' ist kein gültiger Fließkommawert.";
    struct Format {
        Strings arguments;
        char separator;
        std::string header;
        std::string answer;
    };
    const Format formats[] = {
        {{"--csv"}, ';', kCsvHeader, text + rest + ";;;;;" + message + "\r\n"},
        {{},
         '\t',
         "",
         R"({"lines":[],"error":{"kind":"EConvertError","message":")" + message +
             R"("},"minimumSpace":null,"startOffset":null,"startSide":null,"turningDegrees":null,)"
             R"("working":{"rm":null,"Lmin":null,"X":null,"XNarrowed":null,"alpha":null,"path":null,"F":null,)"
             R"("alphaDegrees":null},"coverage":"noManoeuvre","clearances":null})"
             "\n"},
    };
    for (const Format& format : formats) {
        std::string record = text + rest + "\n";
        std::string car = kCar;
        std::replace(record.begin(), record.end(), ';', format.separator);
        std::replace(car.begin(), car.end(), ';', format.separator);
        Streams normal;
        normal.pieces = {{car, 3}};
        Streams longest;
        longest.pieces = {{record, 20}, {car, 3}};
        for (const int jobs : {1, 8}) {
            Strings arguments{"--batch", "--jobs", std::to_string(jobs)};
            arguments.insert(arguments.end(), format.arguments.begin(), format.arguments.end());
            const Finished small = runProgram(PARKCALC_PATH, arguments, normal, environment);
            const Finished large = runProgram(PARKCALC_PATH, arguments, longest, environment);
            EXPECT_EQ(large.status, 0);
            ASSERT_TRUE(small.out.starts_with(format.header));
            EXPECT_TRUE(large.out == format.header + repeated(format.answer, 20) + small.out.substr(format.header.size()))
                << testing::PrintToString(arguments) << ": " << large.out.size() << " bytes out";
            EXPECT_GT(small.peakKilobytes, 0);
            EXPECT_LT(large.peakKilobytes, small.peakKilobytes + jobs * 6144)
                << testing::PrintToString(arguments) << ": a normal run took " << small.peakKilobytes << " kB";
            if (jobs == 1) {
                // Nothing a long record took is held on into the next one.
                Streams once;
                once.pieces = {{record, 1}, {car, 3}};
                const Finished first = runProgram(PARKCALC_PATH, arguments, once, environment);
                EXPECT_LT(large.peakKilobytes, first.peakKilobytes + 512)
                    << testing::PrintToString(arguments) << ": one such record took " << first.peakKilobytes << " kB";
            }
        }
    }
}

}  // namespace
