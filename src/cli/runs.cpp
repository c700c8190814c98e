#include "runs.h"

#include <istream>
#include <limits>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "calc/failures.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
#include "batch_threads.h"
#include "utf8.h"

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

calc::ParkingInputs readTexts(const Texts& t, std::string_view separator) {
    return calc::ReadInputs(t[0], t[1], t[2], t[3], t[4], separator);
}

Json failure(std::string_view kind, std::string message) {
    Json object = Json::object();
    object["kind"] = kind;
    object["message"] = std::move(message);
    return object;
}

// Assembled member by member: from initializer lists every line would be copied twice
// more, which shows in the throughput of a batch.
std::string resultObject(Json lines, Json error) {
    Json object = Json::object();
    object["lines"] = std::move(lines);
    object["error"] = std::move(error);
    return object.dump();
}

std::string badRecord(std::string message) {
    return resultObject(Json::array(), failure("BadRecord", std::move(message)));
}

std::string tooLong() {
    return badRecord("Der Datensatz ist länger als " + std::to_string(kRecordLimit) + " Bytes.");
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, std::ostream& out, const Messages& messages) {
    int status = kSuccess;
    try {
        calc::ComputeInstructions(readTexts(texts, separator), [&](const std::string& line) { out << line << '\n'; });
    } catch (const calc::Exception& e) {
        out.flush();
        messages.report(calc::displayedMessage(e));
        status = kFailure;
    }
    return flushed(out, messages) ? status : kFailure;
}

namespace {

// One JSON object for one record (one line without its line end), see runBatch.
std::string recordResult(std::string_view record, std::string_view separator) {
    if (!cli::isValidUtf8(record)) {
        return badRecord("Der Datensatz ist kein gültiges UTF-8.");
    }
    Texts texts;
    std::size_t fields = 0;
    for (std::size_t start = 0;; ++fields) {
        const std::size_t tab = record.find('\t', start);
        if (fields < texts.size()) {
            texts[fields] = record.substr(start, tab == std::string_view::npos ? tab : tab - start);
        }
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    ++fields;
    if (fields != texts.size()) {
        return badRecord("Der Datensatz hat " + std::to_string(fields) + (fields == 1 ? " Feld" : " Felder") +
                         " statt 5.");
    }
    Json lines = Json::array();
    Json error = nullptr;
    try {
        calc::ComputeInstructions(readTexts(texts, separator), [&](const std::string& line) { lines.push_back(line); });
    } catch (const calc::Exception& e) {
        error = failure(e.kind(), calc::displayedMessage(e));
    }
    return resultObject(std::move(lines), std::move(error));
}

}  // namespace

RecordReader::RecordReader(std::istream& in)
    // Left uninitialised, as make_unique_for_overwrite would, which emscripten's libc++ lacks.
    : in_(in), buffer_(new char[kRoom]) {}

bool RecordReader::next() {
    in_.getline(buffer_.get(), static_cast<std::streamsize>(kRoom));
    const auto taken = static_cast<std::size_t>(in_.gcount());
    if (in_.bad() || (taken == 0 && in_.fail())) {
        return false;
    }
    if (in_.fail()) {
        // The room is full and the line goes on: skip to its end, keeping nothing.
        in_.clear();
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        record_.reset();
        return true;
    }
    // getline counts the LF it took; the last line may end without one.
    std::string_view record(buffer_.get(), in_.eof() ? taken : taken - 1);
    // A CR before the LF belongs to the line end; so does one ending the input, a CR LF cut short.
    if (record.ends_with('\r')) {
        record.remove_suffix(1);
    }
    record_ = record.size() > kRecordLimit ? std::nullopt : std::optional(record);
    return true;
}

std::string answerFor(std::optional<std::string_view> record, std::string_view separator) {
    return record ? recordResult(*record, separator) : tooLong();
}

int runBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
             unsigned jobs) {
    if (jobs > 1) {
        return runBatchOnThreads(in, separator, out, messages, jobs);
    }
    RecordReader reader(in);
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0 && !out.flush()) {
            break;
        }
        if (!reader.next() || !(out << answerFor(reader.record(), separator) << '\n')) {
            break;
        }
    }
    return batchEnd(in, out, messages);
}

int batchEnd(std::istream& in, std::ostream& out, const Messages& messages) {
    if (in.bad()) {
        messages.report("Die Eingabe konnte nicht gelesen werden.");
        return kFailure;
    }
    return flushed(out, messages) ? kSuccess : kFailure;
}

}  // namespace cli
