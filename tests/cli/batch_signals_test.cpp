// A signal that ends a batch leaves its output on a whole record, with one thread or
// several, and the batch ends by that signal.

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kCar = "4500\t1800\t2700\t5500\t500\n";

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

Strings batch(const char* jobs, bool csv) {
    Strings arguments{"--batch", "--jobs", jobs};
    if (csv) arguments.push_back("--csv");
    return arguments;
}

struct SignalCase {
    int signal;
    const char* jobs;
    bool csv;
    std::size_t cars;  // 5000 take several writes, 100 one
};

std::string caseName(const testing::TestParamInfo<SignalCase>& info) {
    return std::string(sigabbrev_np(info.param.signal)) + "_jobs_" + info.param.jobs + (info.param.csv ? "_csv" : "") +
           (info.param.cars < 1000 ? "_one_write" : "");
}

class SignalInAWrite : public testing::TestWithParam<SignalCase> {};

// The signal comes while a write into a file is half done (see write_hooks.cpp):
// the file ends on a whole record, a part of what the whole batch writes, even when
// that write holds all of it.
TEST_P(SignalInAWrite, LeavesAFileOfWholeRecords) {
    const SignalCase& c = GetParam();
    std::string input = repeated(kCar, c.cars);
    if (c.csv) std::replace(input.begin(), input.end(), '\t', ';');
    const Strings arguments = batch(c.jobs, c.csv);
    const Finished whole = runProgram(PARKCALC_PATH, arguments, {input, "", ""}, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(whole.status, 0);
    const Finished cut = runProgram(PARKCALC_PATH, arguments, {input, "", ""},
                                    {"LC_ALL=C.UTF-8", "LD_PRELOAD=" WRITE_HOOKS_PATH,
                                     "PARKCALC_TEST_SIGNAL=" + std::to_string(c.signal), "PARKCALC_TEST_SIGNAL_IN=write",
                                     "ASAN_OPTIONS=verify_asan_link_order=0"});
    EXPECT_EQ(cut.status, 128 + c.signal);
    EXPECT_LT(cut.out.size(), whole.out.size());
    EXPECT_TRUE(whole.out.starts_with(cut.out)) << "not the batch's output";
    EXPECT_TRUE(cut.out.ends_with("\n")) << "ends within a record: ..." << cut.out.substr(cut.out.size() - 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalInAWrite,
                         testing::Values(SignalCase{SIGINT, "1", false, 5000}, SignalCase{SIGTERM, "1", false, 5000},
                                         SignalCase{SIGHUP, "1", false, 5000}, SignalCase{SIGTERM, "1", true, 5000},
                                         SignalCase{SIGINT, "4", false, 5000}, SignalCase{SIGTERM, "4", false, 5000},
                                         SignalCase{SIGHUP, "4", false, 5000}, SignalCase{SIGTERM, "4", true, 5000},
                                         SignalCase{SIGTERM, "1", false, 100}, SignalCase{SIGHUP, "4", false, 100}),
                         caseName);

// A record whose answer is far larger than a pipe holds: 1 MiB of a control
// character, which the answer quotes in six bytes each.
const std::string kLongAnswer = std::string((1 << 20) - 100, '\x01') + "\t1800\t2700\t5500\t500\n";

class SignalWhileAPipeIsFull : public testing::TestWithParam<const char*> {};

// A reader that goes on reading after the signal gets the rest of the record the
// signal cut.
TEST_P(SignalWhileAPipeIsFull, TheReaderGetsTheRestOfTheRecord) {
    const Strings arguments = batch(GetParam(), false);
    const std::string whole = runProgram(PARKCALC_PATH, arguments, {kLongAnswer, "", ""}, {"LC_ALL=C.UTF-8"}).out;
    ASSERT_GT(whole.size(), std::size_t{1} << 22U);
    Conversation program(PARKCALC_PATH, arguments, {"LC_ALL=C.UTF-8"});
    program.say(kLongAnswer);
    ASSERT_TRUE(program.waitUntilOutputIsFull());
    program.signal(SIGTERM);
    const std::string heard = program.hear(2);
    const Finished run = program.waitForEnd();
    EXPECT_EQ(run.status, 128 + SIGTERM);
    EXPECT_TRUE(heard == whole) << heard.size() << " bytes of the record's " << whole.size();
}

// A reader that takes nothing after the signal holds the batch up for a short while
// only; it ends by the signal, what it wrote a part of the record.
TEST_P(SignalWhileAPipeIsFull, AStalledReaderDoesNotHoldTheBatch) {
    const Strings arguments = batch(GetParam(), false);
    Conversation program(PARKCALC_PATH, arguments, {"LC_ALL=C.UTF-8"});
    program.say(kLongAnswer);
    ASSERT_TRUE(program.waitUntilOutputIsFull());
    program.signal(SIGHUP);
    const Finished run = program.waitForEnd();
    EXPECT_EQ(run.status, 128 + SIGHUP);
    const std::string heard = program.hear(1);
    EXPECT_TRUE(heard.starts_with("{\"lines\":[],\"error\":{\"kind\":\"EConvertError\""));
    EXPECT_FALSE(heard.ends_with("\n"));
}

INSTANTIATE_TEST_SUITE_P(Jobs, SignalWhileAPipeIsFull, testing::Values("1", "4"),
                         [](const auto& p) { return std::string("jobs_") + p.param; });

}  // namespace
