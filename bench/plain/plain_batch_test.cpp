// The benchmarks' plain program must answer as parkcalc does, or its speed says nothing:
// the same bytes on generated records, JSON lines and CSV, but for the working's F,
// whose sine glibc does not always round correctly (by one unit in the last place),
// and the starting position that follows from F.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> outputLines(const std::string& command) {
    FILE* const pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << command;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// F = sin(alpha) * 2 * rm: a sine one unit in the last place off moves the exact
// product by 2 rm units of the sine, and each product is rounded once more.
bool withinOneUnitOfTheSine(const Json& working, const Json& plainWorking) {
    const Json &a = working["F"], &b = plainWorking["F"];
    if (!a.is_string() || !b.is_string()) return a == b;
    const long double x = std::strtold(a.get<std::string>().c_str(), nullptr);
    const long double y = std::strtold(b.get<std::string>().c_str(), nullptr);
    const long double sine = std::sin(static_cast<long double>(working["alpha"].get<double>()));
    const long double rm = working["rm"].get<double>();
    const auto unit = [](long double v) { return std::nextafter(std::fabs(v), HUGE_VALL) - std::fabs(v); };
    return std::fabs(x - y) <= 2 * rm * unit(sine) + unit(x);
}

// What follows from F: the side, the offset and their line.
void dropWhatFollowsFromF(Json& answer) {
    answer["working"].erase("F");
    answer.erase("startSide");
    answer.erase("startOffset");
    if (answer["lines"].size() > 2) answer["lines"][2] = nullptr;
}

struct Comparison {
    std::set<std::size_t> fDiffers;  // records whose F is off by what the sine gives
    std::size_t followingDiffers = 0;
};

// The plain program answers the guide alone: parkcalc's manoeuvre members after its
// working are left out, and records with a sixth field, a gap to parkcalc, are not fed.
std::string withoutGaps(const std::string& records) { return records + " | awk -F '\\t' 'NF != 6'"; }

std::string guideMembers(const std::string& answer) { return answer.substr(0, answer.find(R"(,"coverage":)")) + "}"; }

Comparison compareJson(const std::string& records) {
    auto expected = outputLines(withoutGaps(records) + " | " PARKCALC_PATH " --batch --separator ,");
    for (std::string& answer : expected) answer = guideMembers(answer);
    const auto plain = outputLines(withoutGaps(records) + " | " PLAIN_BATCH_PATH);
    Comparison c;
    EXPECT_EQ(plain.size(), expected.size());
    for (std::size_t i = 0; i < std::min(plain.size(), expected.size()); ++i) {
        if (plain[i] == expected[i]) continue;
        Json a = Json::parse(expected[i]), b = Json::parse(plain[i]);
        EXPECT_TRUE(withinOneUnitOfTheSine(a["working"], b["working"])) << "record " << i << "\n" << expected[i] << "\n" << plain[i];
        c.fDiffers.insert(i);
        const bool following = a["startOffset"] != b["startOffset"] || a["startSide"] != b["startSide"];
        c.followingDiffers += following ? 1 : 0;
        dropWhatFollowsFromF(a);
        dropWhatFollowsFromF(b);
        EXPECT_EQ(a, b) << "record " << i;
    }
    return c;
}

// The CSV rows of the same records, which may differ only in the columns of the
// starting position and only where F did.
void compareCsv(const std::string& records, const Comparison& json) {
    const std::string csv = withoutGaps(records) + " | sed 's/\\t/;/g; s/$/\\r/'";
    const auto expected = outputLines(csv + " | " PARKCALC_PATH " --batch --csv --separator ,");
    const auto plain = outputLines(csv + " | " PLAIN_BATCH_PATH " --csv");
    ASSERT_EQ(plain.size(), expected.size());
    for (std::size_t row = 0; row < plain.size(); ++row) {
        if (plain[row] == expected[row]) continue;
        ASSERT_TRUE(row > 0 && json.fDiffers.contains(row - 1)) << "row " << row << "\n" << expected[row] << "\n" << plain[row];
        const auto columns = [](const std::string& line) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string field; std::getline(in, field, ';');) fields.push_back(field);
            fields.at(6) = fields.at(7) = "";
            return fields;
        };
        EXPECT_EQ(columns(plain[row]), columns(expected[row])) << "row " << row;
    }
}

struct Records {
    const char* name;
    std::string command;
};

class PlainBatch : public ::testing::TestWithParam<Records> {};

TEST_P(PlainBatch, AnswersAsParkcalcButForTheSineOfF) {
    const Comparison json = compareJson(GetParam().command);
    compareCsv(GetParam().command, json);
    std::printf("%zu records with F off by the sine, %zu of them with another starting position\n", json.fDiffers.size(),
                json.followingDiffers);
}

INSTANTIATE_TEST_SUITE_P(Generated, PlainBatch,
                         ::testing::Values(Records{"Mixed", MAKE_BATCH_RECORDS_PATH " 60000"},
                                           Records{"BenchCars", MAKE_BENCH_CARS_PATH " 30000"}),
                         [](const auto& generated) { return std::string(generated.param.name); });

}  // namespace
