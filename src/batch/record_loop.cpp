#include "batch/record_loop.h"

#include <istream>
#include <ostream>
#include <string>

#include "batch_memory.h"
#include "pipeline.h"
#include "threads.h"

namespace batch {

namespace {

// Far more than any guide's answer takes; only a record quoted whole takes more.
constexpr std::size_t kKeptAnswerBytes = std::size_t{1} << 16U;

}  // namespace

bool answerRecords(std::istream& in, std::ostream& out, const Report& report, unsigned jobs,
                   const RecordFormat& format) {
    boundMalloc();
    if (!kThreadsAvailable || jobs < 2 || !answerOnThreads(in, out, jobs, format, report)) {
        RecordBytes record;
        // Used again for every answer, so that its memory is taken once.
        std::string answer;
        for (;;) {
            if (in.rdbuf()->in_avail() <= 0 && !out.flush()) {
                break;
            }
            if (!format.read(record)) {
                break;
            }
            format.answer(record, answer);
            if (!(out << answer)) {
                break;
            }
            answer.clear();
            // The room a long record's answer took is given back, not kept for short ones.
            if (answer.capacity() > kKeptAnswerBytes) {
                answer.shrink_to_fit();
            }
        }
    }
    if (in.bad()) {
        report("Die Eingabe konnte nicht gelesen werden.");
        return false;
    }
    return flushed(out, report);
}

bool flushed(std::ostream& out, const Report& report) {
    if (out.flush()) {
        return true;
    }
    report("Die Ausgabe konnte nicht geschrieben werden.");
    return false;
}

}  // namespace batch
