#include "batch_threads.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Records are lines; each answer is appended in two pieces, and the record "fail"
// throws between them, as running out of memory in the middle of an answer would.
cli::RecordFormat twoPieceFormat(std::istream& in, std::string& line) {
    return {[&](cli::RecordBytes& record) {
                if (!std::getline(in, line)) return false;
                record = line;
                return true;
            },
            [](cli::RecordBytes record, bool, std::string& answers) {
                answers += "answer ";
                if (*record == "fail") throw std::runtime_error("cut short");
                answers += std::string(*record) + '\n';
            }};
}

TEST(AnswerOnThreads, WritesTheAnswersBeforeAFailureAndNoPartOfTheFailedOne) {
    std::istringstream in("a\nb\nfail\nd\n");
    std::ostringstream out;
    std::string line;
    EXPECT_THROW(cli::answerOnThreads(in, out, 2, twoPieceFormat(in, line)), std::runtime_error);
    EXPECT_EQ(out.str(), "answer a\nanswer b\n");
}

}  // namespace
