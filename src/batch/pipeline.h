#pragma once

#include <iosfwd>

#include "batch/record_loop.h"

namespace batch {

// The record loop of answerRecords on jobs threads (jobs >= 2). This thread reads the
// records into chunks, jobs threads answer the chunks, and one more writes them to out
// chunk after chunk in input order. A chunk ends after a few hundred records, after a
// few dozen kilobytes, or when no more input is waiting; the writer flushes out after
// such a last chunk, so that a caller conversing record by record gets every answer.
// At most two chunks per answering thread are on their way, and each thread has a
// stack of 256 KiB, so memory stays bounded. When the system gives fewer threads, or
// an answer runs out of memory, fewer threads go on (the answer taken again by
// another, or at last by the writer), which report is told once. Returns false, having
// read nothing, when not even two threads can be started; otherwise once everything
// read is written, or as soon as out cannot be written (out then fails); rethrows
// here an exception that ended an answer, after the answers before it.
bool answerOnThreads(std::istream& in, std::ostream& out, unsigned jobs, const RecordFormat& format,
                     const Report& report);

}  // namespace batch
