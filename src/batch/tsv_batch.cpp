#include "batch/tsv_batch.h"

#include <array>
#include <istream>
#include <limits>
#include <memory>
#include <utility>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/utf8.h"
#include "input_start.h"

namespace batch {

namespace {

using answer::kRecordLimit;

// The five texts of a record and, after them, its gap's text.
using Fields = std::array<std::string_view, 6>;

answer::Texts textsOf(const Fields& fields) { return {fields[0], fields[1], fields[2], fields[3], fields[4]}; }

bool isHeader(std::string_view record) {
    Fields views;
    const std::size_t fields = splitFields<'\t'>(record, views);
    return isHeaderRecord(fields, views);
}

// Appends the JSON object for one record (one line without its line end), see runBatch.
void appendRecordResult(const calc::BatchCalculator& calculator, std::string_view record, std::string_view separator,
                        std::string& answers) {
    if (!answer::isValidUtf8(record)) {
        answer::appendAnswerJson(answer::notUtf8(), answers);
        return;
    }
    Fields views;
    const std::size_t fields = splitFields<'\t'>(record, views);
    if (fields != 5 && fields != 6) {
        answer::appendAnswerJson(answer::wrongFieldCount(fields), answers);
        return;
    }
    std::optional<answer::Gap> gap;
    if (fields == 6 && !views[5].empty()) gap = answer::readGap(calculator, views[5], separator);
    answer::appendAnswerJson(calculator, textsOf(views), gap, separator, answers);
}

}  // namespace

bool runBatch(std::istream& in, std::string_view separator, int out, const Report& report, unsigned jobs) {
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
    const auto answer = [separator](const calc::BatchCalculator& calculator, RecordBytes record,
                                    std::string& answers) {
        if (record) {
            appendRecordResult(calculator, *record, separator, answers);
        } else {
            answer::appendAnswerJson(answer::tooLong(), answers);
        }
        answers += '\n';
    };
    return answerRecords(in, out, report, jobs, {{}, read, answer});
}

}  // namespace batch
