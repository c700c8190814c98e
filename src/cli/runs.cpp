#include "runs.h"

#include <istream>
#include <limits>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "calc/failures.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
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

int runBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages) {
    // Room for a record at the limit, the CR of its line end and getline's closing NUL.
    const std::size_t room = kRecordLimit + 2;
    const auto buffer = std::make_unique_for_overwrite<char[]>(room);
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0 && !out.flush()) {
            break;
        }
        in.getline(buffer.get(), static_cast<std::streamsize>(room));
        const auto taken = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (taken == 0 && in.fail())) {
            break;
        }
        std::string answer;
        if (in.fail()) {
            // The room is full and the line goes on: skip to its end, keeping nothing.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            answer = tooLong();
        } else {
            // getline counts the LF it took; the last line may end without one.
            std::string_view record(buffer.get(), in.eof() ? taken : taken - 1);
            // A CR before the LF belongs to the line end; so does one ending the input, a CR LF cut short.
            if (record.ends_with('\r')) {
                record.remove_suffix(1);
            }
            answer = record.size() > kRecordLimit ? tooLong() : recordResult(record, separator);
        }
        if (!(out << answer << '\n')) {
            break;
        }
    }
    if (in.bad()) {
        messages.report("Die Eingabe konnte nicht gelesen werden.");
        return kFailure;
    }
    return flushed(out, messages) ? kSuccess : kFailure;
}

}  // namespace cli
