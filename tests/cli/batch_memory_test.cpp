// --jobs under a limit of the address space, as `ulimit -v` sets it: the batch takes
// the threads it can have, and goes on with fewer when memory runs out, so that it
// answers whatever one thread answers under the same limit, in order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "generated_texts.h"
#include "run_program.h"
#include "sanitized.h"

namespace {

using Strings = std::vector<std::string>;

// Generated records of every kind, in both formats.
std::string records(const char* separator) {
    calc::testing::Random random(0x756C696D);
    std::string input;
    for (std::int64_t i = 0; i < 20'000; ++i) {
        const auto texts = calc::testing::batchRecordTexts(random, i);
        input += texts[0] + separator + texts[1] + separator + texts[2] + separator + texts[3] + separator +
                 texts[4] + "\n";
    }
    return input;
}

// parkcalc run by a shell that first limits the address space to the given kB.
Finished limitedParkcalc(long kilobytes, Strings arguments, const std::string& input) {
    Strings shell{"-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\" \"$@\"", PARKCALC_PATH};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    return runProgram("/bin/sh", shell, {input, "", ""}, {"LC_ALL=C.UTF-8"});
}

// What a case feeds the batch.
enum class Input {
    Generated,    // the generator's records of every kind
    Cars,         // short records of typical cars
    ManyFields,   // CSV records of a million fields each
    LongAnswers,  // records of 1 MiB of a control character, which the answer quotes in six bytes each
    LongDigits,   // records of 1 MiB of digits
};

std::string input(Input kind, const char* separator) {
    const auto times = [](const std::string& record, int count) {
        std::string all;
        for (int i = 0; i < count; ++i) all += record;
        return all;
    };
    const std::string rest = std::string(separator) + "1800" + separator + "2700" + separator + "5500" + separator +
                             "500\n";
    switch (kind) {
        case Input::Generated: return records(separator);
        case Input::Cars: return times("4500" + rest, 50'000);
        case Input::ManyFields: return times(std::string((1 << 20) - 1, ';') + "\n", 200);
        case Input::LongAnswers: return times(std::string((1 << 20) - 30, '\x01') + rest, 40);
        case Input::LongDigits: return times(std::string((1 << 20) - 30, '1') + rest, 20);
    }
    return "";
}

struct LimitCase {
    const char* name;
    long kilobytes;
    const char* jobs;
    bool csv;
    Input input;
};

class JobsUnderAMemoryLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(JobsUnderAMemoryLimit, AnswerWhatOneThreadAnswers) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
    const LimitCase& c = GetParam();
    const std::string records = input(c.input, c.csv ? ";" : "\t");
    Strings format{"--batch", "--separator", ","};
    if (c.csv) format.push_back("--csv");
    const Finished one = limitedParkcalc(c.kilobytes, format, records);
    ASSERT_EQ(one.status, 0) << one.err;
    Strings arguments = format;
    arguments.insert(arguments.end(), {"--jobs", c.jobs});
    const Finished many = limitedParkcalc(c.kilobytes, arguments, records);
    EXPECT_EQ(many.status, 0) << many.err;
    EXPECT_TRUE(many.out == one.out) << "answers missing or out of order: " << many.out.size() << " bytes instead of "
                                     << one.out.size();
    // At most one notice that fewer threads answer.
    EXPECT_TRUE(many.err.empty() || many.err == "parkcalc: Für --jobs " + std::string(c.jobs) +
                                                    " reicht der Arbeitsspeicher oder das System nicht; es rechnen "
                                                    "weniger Threads, die Ausgabe bleibt dieselbe.\n")
        << many.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobsUnderAMemoryLimit,
    testing::Values(LimitCase{"jobs_128_in_1_gb", 1'000'000, "128", false, Input::Generated},
                    LimitCase{"jobs_256_in_400_mb", 400'000, "256", false, Input::Generated},
                    LimitCase{"jobs_256_in_60_mb", 60'000, "256", false, Input::Generated},
                    LimitCase{"csv_jobs_256_in_400_mb", 400'000, "256", true, Input::Generated},
                    LimitCase{"many_fields_jobs_32_in_1_5_gb", 1'500'000, "32", true, Input::ManyFields},
                    LimitCase{"long_answers_jobs_256_in_300_mb", 300'000, "256", false, Input::LongAnswers},
                    LimitCase{"long_digits_jobs_4_in_20_mb", 20'000, "4", false, Input::LongDigits},
                    LimitCase{"cars_jobs_2_in_12_mb", 12'000, "2", false, Input::Cars}),
    [](const auto& p) { return std::string(p.param.name); });

// Without a limit, what a thread adds is its stack and its share of what is on its
// way, whatever the answers take: 16 threads on records whose answers take 6 MB each
// add no more than a few megabytes each to one thread's peak.
TEST(BatchMemory, ThreadsTakeAFewMegabytesEach) {
    const std::vector<std::string> environment{"LC_ALL=C.UTF-8", "ASAN_OPTIONS=quarantine_size_mb=0"};
    Streams longAnswers;
    longAnswers.pieces = {{input(Input::LongAnswers, "\t"), 1}};
    const Finished one = runProgram(PARKCALC_PATH, {"--batch"}, longAnswers, environment);
    const Finished many = runProgram(PARKCALC_PATH, {"--batch", "--jobs", "16"}, longAnswers, environment);
    EXPECT_EQ(many.status, 0);
    EXPECT_TRUE(many.out == one.out);
    EXPECT_GT(one.peakKilobytes, 0);
    EXPECT_LT(many.peakKilobytes, one.peakKilobytes + 16 * 3072) << "one thread took " << one.peakKilobytes << " kB";
}

}  // namespace
