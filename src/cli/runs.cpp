#include "runs.h"

#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "batch_memory.h"
#include "batch_threads.h"
#include "drawing_output.h"
#include "answer/utf8.h"
#include "input_start.h"

namespace cli {

namespace {

// Far more than any guide's answer takes; only a record quoted whole takes more.
constexpr std::size_t kKeptAnswerBytes = std::size_t{1} << 16U;

// The answer to the five texts, or, as a batch answers a record that is not UTF-8, to
// the first text that is not, unread: no JSON may carry its bytes.
answer::Answer answerOfArguments(const Texts& texts, std::string_view separator, const calc::LineSink& lineOut) {
    static constexpr const char* kNames[] = {"L", "B", "la", "R", "d"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!answer::isValidUtf8(texts[i])) {
            return answer::badRecord(std::string("Der Text für ") + kNames[i] + " ist kein gültiges UTF-8.");
        }
    }
    return answer::answerFor(texts, separator, lineOut);
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 const Messages& messages) {
    // Standard output carries one thing only: the lines, the JSON object or the drawing.
    const bool linesOut = !output.json && output.svg != "-";
    const answer::Answer answer = answerOfArguments(texts, separator, [&](std::string_view line) {
        if (linesOut) out << line << '\n';
    });
    int status = answer.failure ? kFailure : kSuccess;
    if (output.json) {
        out << answer::answerJson(answer) << '\n';
    } else if (answer.failure) {
        out.flush();
        messages.report(answer.failure->message);
    }
    if (output.svg && !writeDrawing(answer, *output.svg, output.mirror, out, messages)) {
        status = kFailure;
    }
    return flushed(out, messages) ? status : kFailure;
}

namespace {

// The TAB-separated fields of a record: the first few as views, and how many there are.
template <std::size_t N>
std::size_t splitAtTabs(std::string_view record, std::array<std::string_view, N>& views) {
    std::size_t fields = 0;
    for (std::size_t start = 0;; ++fields) {
        const std::size_t tab = record.find('\t', start);
        if (fields < views.size()) {
            views[fields] = record.substr(start, tab == std::string_view::npos ? tab : tab - start);
        }
        if (tab == std::string_view::npos) {
            return fields + 1;
        }
        start = tab + 1;
    }
}

bool isHeader(std::string_view record) {
    Texts views;
    return splitAtTabs(record, views) == views.size() && namesTheColumns(views);
}

// Appends the JSON object for one record (one line without its line end), see runBatch.
void appendRecordResult(std::string_view record, std::string_view separator, std::string& answers) {
    if (!answer::isValidUtf8(record)) {
        answer::appendAnswerJson(answer::notUtf8(), answers);
        return;
    }
    Texts texts;
    const std::size_t fields = splitAtTabs(record, texts);
    if (fields != texts.size()) {
        answer::appendAnswerJson(answer::wrongFieldCount(fields), answers);
        return;
    }
    answer::appendAnswerJson(answer::answerFor(texts, separator), answers);
}

}  // namespace

int answerRecords(std::istream& in, std::ostream& out, const Messages& messages, unsigned jobs,
                  const RecordFormat& format) {
    boundMalloc();
    if (!kThreadsAvailable || jobs < 2 || !answerOnThreads(in, out, jobs, format, messages)) {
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
        messages.report("Die Eingabe konnte nicht gelesen werden.");
        return kFailure;
    }
    return flushed(out, messages) ? kSuccess : kFailure;
}

int runBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
             unsigned jobs) {
    // Room for a record at the limit, the CR of its line end and getline's closing NUL.
    const std::size_t room = kRecordLimit + 2;
    // Left uninitialised, as make_unique_for_overwrite would, which emscripten's libc++ lacks.
    const std::unique_ptr<char[]> buffer(new char[room]);
    const auto readLine = [&](RecordBytes& record) {
        in.getline(buffer.get(), static_cast<std::streamsize>(room));
        const auto taken = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (taken == 0 && in.fail())) {
            return false;
        }
        if (in.fail()) {
            // The room is full and the line goes on: skip to its end, keeping nothing.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            record.reset();
            return true;
        }
        // getline counts the LF it took; the last line may end without one.
        std::string_view bytes(buffer.get(), in.eof() ? taken : taken - 1);
        // A CR before the LF belongs to the line end; so does one ending the input, a CR LF cut short.
        if (bytes.ends_with('\r')) {
            bytes.remove_suffix(1);
        }
        record = bytes.size() > kRecordLimit ? std::nullopt : RecordBytes(bytes);
        return true;
    };
    bool first = true;
    const auto read = [&](RecordBytes& record) {
        if (!readLine(record)) {
            return false;
        }
        if (std::exchange(first, false) && record) {
            record = withoutByteOrderMark(*record);
            if (isHeader(*record)) {
                return readLine(record);
            }
        }
        return true;
    };
    const auto answer = [separator](RecordBytes record, std::string& answers) {
        if (record) {
            appendRecordResult(*record, separator, answers);
        } else {
            answer::appendAnswerJson(answer::tooLong(), answers);
        }
        answers += '\n';
    };
    return answerRecords(in, out, messages, jobs, {read, answer});
}

}  // namespace cli
