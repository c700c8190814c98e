#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <istream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/record_loop.h"

namespace {

// Records are lines; each answer is appended in two pieces, and a record "fail"
// throws between them, as a failure in the middle of an answer would: "oom" runs
// out of memory the first given number of times it is answered, "fail" always
// throws another exception.
struct TwoPieceFormat {
    std::istringstream in;
    std::string line;
    std::atomic<int> memoryFailuresLeft{0};

    batch::RecordFormat format() {
        return {{},
                [this](batch::RecordBytes& record) {
                    if (!std::getline(in, line)) return false;
                    record = line;
                    return true;
                },
                [this](const calc::BatchCalculator&, batch::RecordBytes record, std::string& answers) {
                    answers += "answer ";
                    if (*record == "fail") throw std::runtime_error("cut short");
                    if (*record == "oom" && memoryFailuresLeft.fetch_sub(1) > 0) throw std::bad_alloc();
                    answers += std::string(*record) + '\n';
                }};
    }
};

using Said = std::vector<std::string>;

// What the batch says, kept for the test to compare.
batch::Report into(Said& said) {
    return [&said](std::string_view text) { said.emplace_back(text); };
}

Said fewerThreads(int jobs) {
    return {"Für --jobs " + std::to_string(jobs) +
            " reicht der Arbeitsspeicher oder das System nicht; es rechnen weniger Threads, die Ausgabe bleibt "
            "dieselbe."};
}

std::string lines(int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += std::to_string(i) + "\n";
    return text;
}
std::string answers(int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += "answer " + std::to_string(i) + "\n";
    return text;
}

// What a batch of the records wrote to a file, and whether it ended normally.
struct BatchRun {
    std::string out;
    bool exception = false;
    Said said;
};
template <typename Exception = std::exception>
BatchRun answered(TwoPieceFormat& records, unsigned jobs) {
    BatchRun run;
    std::FILE* file = std::tmpfile();
    try {
        EXPECT_TRUE(batch::answerRecords(records.in, fileno(file), into(run.said), jobs, records.format()));
    } catch (const Exception&) {
        run.exception = true;
    }
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) run.out += static_cast<char>(c);
    std::fclose(file);
    return run;
}

TEST(AnswerOnThreads, WritesTheAnswersBeforeAFailureAndNoPartOfTheFailedOne) {
    for (const unsigned jobs : {1U, 2U}) {
        TwoPieceFormat records;
        records.in.str("a\nb\nfail\nd\n");
        const BatchRun run = answered<std::runtime_error>(records, jobs);
        EXPECT_TRUE(run.exception) << jobs << " jobs";
        EXPECT_EQ(run.out, "answer a\nanswer b\n") << jobs << " jobs";
        EXPECT_EQ(run.said, Said{}) << jobs << " jobs";
    }
}

// An answer that runs out of memory ends its thread; the others, or at last the
// reading thread alone (after all three failed), answer it again, and every answer
// comes in order, said once.
TEST(AnswerOnThreads, GoOnWithFewerThreadsWhenMemoryRunsOut) {
    for (const int failures : {1, 2, 3, 4}) {
        TwoPieceFormat records;
        records.in.str(lines(0, 3000) + "oom\n" + lines(3000, 6000));
        records.memoryFailuresLeft = failures;
        const BatchRun run = answered(records, 3);
        EXPECT_FALSE(run.exception) << failures << " failures";
        EXPECT_TRUE(run.out == answers(0, 3000) + "answer oom\n" + answers(3000, 6000)) << failures << " failures";
        EXPECT_EQ(run.said, fewerThreads(3)) << failures << " failures";
    }
}

// Out of memory even for one thread alone: the batch ends there, as with one thread.
TEST(AnswerOnThreads, EndWhenEvenTheLastThreadRunsOutOfMemory) {
    for (const unsigned jobs : {1U, 2U}) {
        TwoPieceFormat records;
        records.in.str(lines(0, 10) + "oom\n" + lines(10, 20));
        records.memoryFailuresLeft = 1000;
        const BatchRun run = answered<std::bad_alloc>(records, jobs);
        EXPECT_TRUE(run.exception) << jobs << " jobs";
        EXPECT_EQ(run.out, answers(0, 10)) << jobs << " jobs";
        EXPECT_EQ(run.said, jobs == 1 ? Said{} : fewerThreads(2)) << jobs << " jobs";
    }
}

}  // namespace
