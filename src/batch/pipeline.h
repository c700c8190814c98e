#pragma once

#include <iosfwd>

#include "batch/record_loop.h"
#include "output.h"

namespace batch {

// How the threads left a batch.
enum class ThreadsEnd {
    Done,          // everything read was answered and written; the input ended or failed
    OutputFailed,  // out could not be written
    Alone,         // they cannot go on: what was read is written, the rest is the caller's
};

// The record loop of answerRecords on jobs threads (jobs >= 2). This thread reads the
// records into chunks; the threads answer a chunk each, and whoever answers the
// first chunk not yet written writes it, and those after it already answered, in
// input order. A chunk ends after a few hundred records, after a few dozen
// kilobytes, or when no more input is waiting, so that a caller conversing record by
// record gets every answer. What is on its way is bounded by bytes (see roomFor and
// BytesInFlight), and each thread has a stack of 256 KiB. When the system gives
// fewer threads, or memory runs out, fewer threads go on, which report is told
// once; with none left, or when memory runs out for this thread, what was read is
// answered here, one record at a time, and the caller goes on alone. Rethrows an
// exception that ended an answer, after the answers before it.
ThreadsEnd answerOnThreads(std::istream& in, Output& out, unsigned jobs, const RecordFormat& format,
                           const Report& report);

}  // namespace batch
