#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"
#include "messages.h"

namespace cli {

// Exit statuses of parkcalc.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;

using answer::kRecordLimit;
using answer::Texts;

// What argument mode writes.
struct ArgumentOutput {
    bool json = false;               // the answer as one JSON object instead of the lines
    std::optional<std::string> svg;  // also the drawing, to this file; "-": to out, without the lines
    bool mirror = false;             // the drawing for parking on the left-hand side of the road
};

// Reads and computes one car as a click does: the instruction lines to out as they
// come, then a failure's message, as the error box shows it, to messages. With json the
// answer goes to out as the JSON object of a batch record instead, its failure only
// there. A text that is not UTF-8 is not read: the answer is a BadRecord naming the
// first such text, as a batch answers such a record. With svg the drawing is written
// too (see writeDrawing). Returns kSuccess, or kFailure after a failure, without the
// drawing asked for, or when out cannot be written.
int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 const Messages& messages);

// Reads records from in, one per line, five TAB-separated texts each (a CR ending the
// line is not part of the last one), and writes one JSON object per record to out,
// in order: {"lines":[...],"error":null}, or with "error" {"kind","message"} for a
// failure; records that are not valid UTF-8, have other than five fields or are
// longer than kRecordLimit give kind "BadRecord" and no lines. A UTF-8 byte order
// mark before the first record is skipped, and a first record that names the columns
// (see namesTheColumns) is a header and gets no object. A record too long is read
// through without being kept, so memory stays bounded whatever the input. One
// record never affects the next. Output is flushed whenever no more input is
// waiting, so a caller can converse record by record. With jobs above 1 the records
// are answered by that many threads (see answerRecords), the output byte for byte
// the same. Returns kSuccess after the last record, kFailure when in cannot be read
// or out cannot be written (reported to messages).
int runBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
             unsigned jobs = 1);

// One record as read from a batch input: its bytes without the line end, or nothing
// when it had more than kRecordLimit bytes, which were read through without being kept.
using RecordBytes = std::optional<std::string_view>;

// What sets the two batch formats apart: how a record is read and how it is answered.
struct RecordFormat {
    // Reads the next record from the input, its bytes valid until the next call;
    // false when the input has ended or cannot be read.
    std::function<bool(RecordBytes& record)> read;
    // Appends the answer to a record, as written to the output with its line end, to
    // answers. Called for different records at once from several threads, each with
    // answers of its own, so it keeps no state of its own.
    std::function<void(RecordBytes record, std::string& answers)> answer;
};

// The record loop of both batch formats: reads the records of in one after the other,
// answers them, on jobs threads when jobs is above 1 and the build has threads (see
// kThreadsAvailable; fewer when the system cannot give that many, see
// answerOnThreads), and writes the answers to out in input order, so that the
// output is that of one thread byte for byte. Output is flushed whenever no more input
// is waiting, what was read before answered first. Memory stays bounded whatever the
// input. An exception from answer ends the loop after the answers before it and is
// thrown on in the caller's thread. Returns kSuccess after the last record, kFailure
// when in cannot be read or out cannot be written (reported to messages). in must not
// be tied to out.
int answerRecords(std::istream& in, std::ostream& out, const Messages& messages, unsigned jobs,
                  const RecordFormat& format);

}  // namespace cli
