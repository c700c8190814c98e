#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

// Exit statuses of parkcalc.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;

// The five texts in the order L, B, la, R, d.
using Texts = std::array<std::string, 5>;

// Reads and computes one car as a click does: the instruction lines to out as they
// come, then a failure's message, as the error box shows it, to err. Returns
// kSuccess, or kFailure after a failure or when out cannot be written.
int runArguments(const Texts& texts, std::string_view separator, std::ostream& out, std::ostream& err);

// One JSON object for one record (one line without its line end), see runBatch.
std::string recordResult(std::string_view record, std::string_view separator);

// Reads records from in, one per line, five TAB-separated texts each (a CR ending the
// line is not part of the last one), and writes one JSON object per record to out,
// in order: {"lines":[...],"error":null}, or with "error" {"kind","message"} for a
// failure; records that are not valid UTF-8 or have other than five fields give
// kind "BadRecord" and no lines. One record never affects the next. Output is
// flushed whenever no more input is waiting, so a caller can converse record by
// record. Returns kSuccess after the last record, kFailure when in cannot be read or
// out cannot be written (reported on err).
int runBatch(std::istream& in, std::string_view separator, std::ostream& out, std::ostream& err);

}  // namespace cli
