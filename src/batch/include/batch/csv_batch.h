#pragma once

#include <iosfwd>
#include <string_view>

#include "batch/record_loop.h"

namespace batch {

// Reads records as CSV (RFC 4180: fields in double quotes may hold ";", quotes written
// twice and line breaks; ";" between fields, as German spreadsheets save it; CR LF or LF
// between records; a UTF-8 byte order mark at the start is skipped) with one libcsv
// parser for the whole input, and writes CSV to the file descriptor out: a header row,
// then for each record, in order, one row with its five texts as given, the minimum space
// (mm), the start offset (mm), its side ("vor"/"hinter"), the turning angle (degrees),
// and the message: the failure's as the error box shows it, or the guide's error line,
// empty for a complete guide; a record with a sixth field that is not empty, a measured
// gap, gets the gap's columns after the message (see appendAnswerRow). A first record
// that names the five columns (see namesTheColumns), alone or followed by the gap's
// (namesTheGap), is a header and gets no row. Records that are not valid UTF-8, not valid
// CSV, have fewer than five fields or more than six or are longer than kRecordLimit get a
// row with their message, empty texts and no figures; that message, and that of a record
// across lines, begins with the lines the record took ("Zeile 7: ", "Zeilen 2–4: ").
// Fields beyond the sixth, and records too long, are read through without being kept.
// Output is flushed whenever no more input is waiting. With jobs above 1 the records are
// answered by that many threads (see answerRecords), the output byte for byte the same.
// Returns true after the last record, false when in cannot be read or out cannot be
// written (said to report).
bool runCsvBatch(std::istream& in, std::string_view separator, int out, const Report& report,
                 unsigned jobs = 1);

}  // namespace batch
