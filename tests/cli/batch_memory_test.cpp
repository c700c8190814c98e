// --jobs under a limit of the address space, as `ulimit -v` sets it: the batch takes
// the threads it can have, and every record is still answered, in order.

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

struct LimitCase {
    const char* name;
    long kilobytes;
    const char* jobs;
    bool csv;
    bool longRecords;  // records of a million fields each instead of the generated ones
};

class JobsUnderAMemoryLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(JobsUnderAMemoryLimit, AnswerEveryRecordInOrder) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
    const LimitCase& c = GetParam();
    const std::string input = c.longRecords ? [] {
        std::string many;
        for (int i = 0; i < 200; ++i) many += std::string((1 << 20) - 1, ';') + "\n";
        return many;
    }() : records(c.csv ? ";" : "\t");
    Strings format{"--batch", "--separator", ","};
    if (c.csv) format.push_back("--csv");
    const Finished one = runProgram(PARKCALC_PATH, format, {input, "", ""}, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(one.status, 0);
    Strings arguments = format;
    arguments.insert(arguments.end(), {"--jobs", c.jobs});
    const Finished many = limitedParkcalc(c.kilobytes, arguments, input);
    EXPECT_EQ(many.status, 0) << many.err;
    EXPECT_TRUE(many.out == one.out) << "answers missing or out of order: " << many.out.size() << " bytes instead of "
                                     << one.out.size();
    // At most one notice that fewer threads answer.
    EXPECT_TRUE(many.err.empty() || many.err == "parkcalc: Für --jobs " + std::string(c.jobs) +
                                                    " reicht der Arbeitsspeicher oder das System nicht; es rechnen "
                                                    "weniger Threads, die Ausgabe bleibt dieselbe.\n")
        << many.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, JobsUnderAMemoryLimit,
                         testing::Values(LimitCase{"jobs_128_in_1_gb", 1'000'000, "128", false, false},
                                         LimitCase{"jobs_256_in_400_mb", 400'000, "256", false, false},
                                         LimitCase{"jobs_256_in_60_mb", 60'000, "256", false, false},
                                         LimitCase{"csv_jobs_256_in_400_mb", 400'000, "256", true, false},
                                         LimitCase{"many_fields_jobs_32_in_1_5_gb", 1'500'000, "32", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
