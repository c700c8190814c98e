#include "pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <istream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
        return {[this](batch::RecordBytes& record) {
                    if (!std::getline(in, line)) return false;
                    record = line;
                    return true;
                },
                [this](batch::RecordBytes record, std::string& answers) {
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

TEST(AnswerOnThreads, WritesTheAnswersBeforeAFailureAndNoPartOfTheFailedOne) {
    TwoPieceFormat records;
    records.in.str("a\nb\nfail\nd\n");
    std::ostringstream out;
    Said said;
    EXPECT_THROW(batch::answerOnThreads(records.in, out, 2, records.format(), into(said)),
                 std::runtime_error);
    EXPECT_EQ(out.str(), "answer a\nanswer b\n");
    EXPECT_EQ(said, Said{});
}

// An answer that runs out of memory ends its thread; the others, or at last the
// writer (after all three failed), answer it again, and every answer comes in order,
// said once.
TEST(AnswerOnThreads, GoOnWithFewerThreadsWhenMemoryRunsOut) {
    for (const int failures : {1, 2, 3}) {
        TwoPieceFormat records;
        records.in.str(lines(0, 3000) + "oom\n" + lines(3000, 6000));
        records.memoryFailuresLeft = failures;
        std::ostringstream out;
        Said said;
        EXPECT_TRUE(batch::answerOnThreads(records.in, out, 3, records.format(), into(said)));
        EXPECT_TRUE(out.str() == answers(0, 3000) + "answer oom\n" + answers(3000, 6000)) << failures << " failures";
        EXPECT_EQ(said, fewerThreads(3)) << failures << " failures";
    }
}

// Out of memory with no thread left to take the answer on: the batch ends there.
TEST(AnswerOnThreads, EndWhenEvenTheLastThreadRunsOutOfMemory) {
    TwoPieceFormat records;
    records.in.str(lines(0, 10) + "oom\n" + lines(10, 20));
    records.memoryFailuresLeft = 1000;
    std::ostringstream out;
    Said said;
    EXPECT_THROW(batch::answerOnThreads(records.in, out, 2, records.format(), into(said)),
                 std::bad_alloc);
    EXPECT_EQ(out.str(), answers(0, 10));
    EXPECT_EQ(said, fewerThreads(2));
}

}  // namespace
