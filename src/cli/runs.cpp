#include "runs.h"

#include <istream>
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

bool wroteAll(std::ostream& out, std::ostream& err) {
    if (out.flush()) {
        return true;
    }
    err << "parkcalc: Die Ausgabe konnte nicht geschrieben werden.\n";
    return false;
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, std::ostream& out, std::ostream& err) {
    int status = kSuccess;
    try {
        calc::ComputeInstructions(readTexts(texts, separator), [&](const std::string& line) { out << line << '\n'; });
    } catch (const calc::Exception& e) {
        out.flush();
        err << calc::displayedMessage(e) << '\n';
        status = kFailure;
    }
    return wroteAll(out, err) ? status : kFailure;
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

int runBatch(std::istream& in, std::string_view separator, std::ostream& out, std::ostream& err) {
    std::string record;
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0 && !out.flush()) {
            break;
        }
        if (!std::getline(in, record)) {
            break;
        }
        // A CR before the LF belongs to the line end; so does one ending the input, a CR LF cut short.
        if (!record.empty() && record.back() == '\r') {
            record.pop_back();
        }
        if (!(out << recordResult(record, separator) << '\n')) {
            break;
        }
    }
    if (in.bad()) {
        err << "parkcalc: Die Eingabe konnte nicht gelesen werden.\n";
        return kFailure;
    }
    return wroteAll(out, err) ? kSuccess : kFailure;
}

}  // namespace cli
