#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "calc/batch_calculator.h"

namespace batch {

// Says a message to the user: one German sentence, written as its caller shows
// messages (parkcalc: a line of standard error).
using Report = std::function<void(std::string_view text)>;

// One record as read from a batch input: its bytes without the line end, or nothing
// when it had more than kRecordLimit bytes, which were read through without being kept.
using RecordBytes = std::optional<std::string_view>;

// What sets the two batch formats apart: how a record is read and how it is answered.
struct RecordFormat {
    // Written before the first answer.
    std::string_view head;
    // Reads the next record from the input, its bytes valid until the next call;
    // false when the input has ended or cannot be read.
    std::function<bool(RecordBytes& record)> read;
    // Appends the answer to a record, as written to the output with its line end, to
    // answers, computed by calculator. Called for different records at once from
    // several threads, each with answers and a calculator of its own, made for a run
    // of records, so it keeps no state of its own.
    std::function<void(const calc::BatchCalculator& calculator, RecordBytes record, std::string& answers)> answer;
};

// The record loop of both batch formats: writes the head, reads the records of in one
// after the other, answers them, on jobs threads when jobs is above 1 and the build
// has threads (fewer when the system or the memory cannot give that many, down to
// one), and writes the answers to the file descriptor out in input order, so that
// the output is that of one thread byte for byte. What was read is written whenever
// no more input is waiting. Memory stays bounded whatever the input. The output
// always ends on a whole answer: SIGINT, SIGTERM and SIGHUP end the program after the
// answer being written, if any (see EndingSignals), and a file whose write fails is
// cut back to the last whole answer. An exception from answer ends the loop after
// the answers before it and is thrown on in the caller's thread. Returns true after
// the last record, false when in cannot be read or out cannot be written (said to
// report).
bool answerRecords(std::istream& in, int out, const Report& report, unsigned jobs, const RecordFormat& format);

}  // namespace batch
