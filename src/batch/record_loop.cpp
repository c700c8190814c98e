/*
 * Writes the format's head, if it has one, then answers records until the input ends: on threads
 * when at least two jobs are asked for and the build has them, otherwise on the calling thread. A
 * failed read or write is reported and makes the result false.
 */
#include "batch/record_loop.h"

#include <array>
#include <istream>

#include "answer_block.h"
#include "batch_memory.h"
#include "ending_signals.h"
#include "output.h"
#include "pipeline.h"
#include "threads.h"
#include "wording/file_failures.h"

namespace batch {

namespace {

// The record loop on this thread alone.
bool answerHere(std::istream& in, Output& out, const RecordFormat& format) {
    AnswerBlock block(out, format);
    RecordBytes record;
    for (;;) {
        // With nothing buffered the next read may wait, so the answers gathered so far go out
        // first.
        if (in.rdbuf()->in_avail() <= 0 && !block.write()) return false;
        if (!format.read(record)) return block.write();
        if (!block.answer(record)) return false;
    }
}

}  // namespace

bool answerRecords(std::istream& in, int out, const Report& report, unsigned jobs, const RecordFormat& format) {
    boundMalloc();
    Output output(out);
    const EndingSignals signals(output.mayStall());
    const std::size_t headEnd[] = {format.head.size()};
    const std::array<Records, 1> head{Records{format.head, headEnd}};
    bool written = format.head.empty() || output.write(head);
    if (written) {
        const ThreadsEnd end = kThreadsAvailable && jobs >= 2 ? answerOnThreads(in, output, jobs, format, report)
                                                              : ThreadsEnd::Alone;
        // Any end but Done and Alone counts as a failed write.
        written = end == ThreadsEnd::Done || (end == ThreadsEnd::Alone && answerHere(in, output, format));
    }
    // Checked first, so a broken input hides a write failure and only one message is reported.
    if (in.bad()) {
        report("Die Eingabe konnte nicht gelesen werden.");
        return false;
    }
    if (!written) report("Die Ausgabe konnte nicht geschrieben werden: " + wording::fileFailure(output.error()));
    return written;
}

}  // namespace batch
