#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "messages.h"

namespace cli {

// Exit statuses of parkcalc.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;

// The longest record runBatch reads, in bytes without the line end.
inline constexpr std::size_t kRecordLimit = std::size_t{1} << 20U;

// The five texts in the order L, B, la, R, d.
using Texts = std::array<std::string, 5>;

// Reads and computes one car as a click does: the instruction lines to out as they
// come, then a failure's message, as the error box shows it, to messages. Returns
// kSuccess, or kFailure after a failure or when out cannot be written.
int runArguments(const Texts& texts, std::string_view separator, std::ostream& out, const Messages& messages);

// Reads records from in, one per line, five TAB-separated texts each (a CR ending the
// line is not part of the last one), and writes one JSON object per record to out,
// in order: {"lines":[...],"error":null}, or with "error" {"kind","message"} for a
// failure; records that are not valid UTF-8, have other than five fields or are
// longer than kRecordLimit give kind "BadRecord" and no lines. A record too long is
// read through without being kept, so memory stays bounded whatever the input. One
// record never affects the next. Output is flushed whenever no more input is
// waiting, so a caller can converse record by record. With jobs above 1 that many
// threads compute the records, in chunks; the output is the same byte for byte.
// Returns kSuccess after the last record, kFailure when in cannot be read or out
// cannot be written (reported to messages).
int runBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
             unsigned jobs = 1);

// Batch input line by line, each line held to kRecordLimit bytes.
class RecordReader {
public:
    explicit RecordReader(std::istream& in);
    // Reads the next line; false at the end of the input or when it cannot be read.
    bool next();
    // The line just read without its line end, valid until the next call; nothing
    // when the line was longer than kRecordLimit.
    std::optional<std::string_view> record() const noexcept { return record_; }

private:
    // Room for a record at the limit, the CR of its line end and getline's closing NUL.
    static constexpr std::size_t kRoom = kRecordLimit + 2;
    std::istream& in_;
    std::unique_ptr<char[]> buffer_;
    std::optional<std::string_view> record_;
};

// The JSON object for a line of RecordReader.
std::string answerFor(std::optional<std::string_view> record, std::string_view separator);

// How runBatch ends once the records are written: the status, and the report of an
// input that could not be read or an output that could not be written.
int batchEnd(std::istream& in, std::ostream& out, const Messages& messages);

}  // namespace cli
