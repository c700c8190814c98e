#pragma once

#include <iosfwd>
#include <string_view>

#include "batch/record_loop.h"

namespace batch {

// Reads records from in, one per line, five TAB-separated texts each and optionally a
// sixth, a measured gap, none when empty (a CR ending the line is not part of the last
// one), and writes one JSON object per record to the file descriptor out, in order:
// {"lines":[...],"error":null}, or with "error" {"kind","message"} for a failure, and the
// manoeuvre's members (see answer_json.h), "gap" among them for a record with a gap;
// records that are not valid UTF-8, have fewer than five fields or more than six or are
// longer than kRecordLimit give kind "BadRecord" and no lines. A UTF-8 byte order mark
// before the first record is skipped, and a first record that names the columns (see
// namesTheColumns), the gap's too or not (namesTheGap), is a header and gets no object. A
// record too long is read through without being kept, so memory stays bounded whatever
// the input. One record never affects the next. Output is flushed whenever no more input
// is waiting, so a caller can converse record by record. With jobs above 1 the records
// are answered by that many threads (see answerRecords), the output byte for byte the
// same. Returns true after the last record, false when in cannot be read or out cannot be
// written (said to report).
bool runBatch(std::istream& in, std::string_view separator, int out, const Report& report,
              unsigned jobs = 1);

}  // namespace batch
