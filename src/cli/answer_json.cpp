#include "answer_json.h"

#include <nlohmann/json.hpp>

namespace cli {

namespace {

using Json = nlohmann::ordered_json;

template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<calc::ExtendedValue>& value) {
    return value ? Json(value->decimal) : Json(nullptr);
}

const char* pathName(calc::Path path) {
    switch (path) {
        case calc::Path::ImpossibleCar: return "impossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "halfWidthBeyondRadius";
        case calc::Path::Normal: break;
    }
    return "normal";
}

}  // namespace

// Assembled member by member: from initializer lists every line would be copied twice
// more, which shows in the throughput of a batch.
std::string answerJson(const Answer& answer) {
    const calc::Working& w = answer.working;
    Json object = Json::object();
    Json lines = Json::array();
    for (const std::string& line : answer.lines) lines.push_back(line);
    object["lines"] = std::move(lines);
    if (answer.failure) {
        Json error = Json::object();
        error["kind"] = answer.failure->kind;
        error["message"] = answer.failure->message;
        object["error"] = std::move(error);
    } else {
        object["error"] = nullptr;
    }
    object["minimumSpace"] = orNull(w.minimumSpace);
    object["startOffset"] = orNull(w.startOffset);
    object["startSide"] = w.side ? Json(calc::sideWord(*w.side)) : Json(nullptr);
    object["turningDegrees"] = orNull(w.turningDegrees);
    Json working = Json::object();
    working["rm"] = orNull(w.rm);
    working["Lmin"] = orNull(w.Lmin);
    working["X"] = orNull(w.X);
    working["XNarrowed"] = orNull(w.XNarrowed);
    working["alpha"] = orNull(w.alpha);
    working["path"] = w.path ? Json(pathName(*w.path)) : Json(nullptr);
    working["F"] = orNull(w.F);
    working["alphaDegrees"] = orNull(w.alphaDegrees);
    object["working"] = std::move(working);
    return object.dump();
}

}  // namespace cli
