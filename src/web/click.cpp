// The page's one entry point into the core: a click on "Parkanleitung".

#include <optional>
#include <string>

#include <emscripten/bind.h>
#include <nlohmann/json.hpp>

#include "calc/failures.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
#include "calc/working.h"
#include "svg.h"

namespace {

using Json = nlohmann::ordered_json;

template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json orNull(const std::optional<calc::ExtendedValue>& value) {
    return value ? Json(value->decimal) : Json(nullptr);
}

const char* pathName(calc::Path path) {
    switch (path) {
        case calc::Path::ImpossibleCar: return "ImpossibleCar";
        case calc::Path::HalfWidthBeyondRadius: return "HalfWidthBeyondRadius";
        case calc::Path::Normal: return "Normal";
    }
    return "";
}

// Extended values as their exact decimal text, the stored doubles as numbers.
Json workingObject(const calc::Working& w) {
    Json object = Json::object();
    object["rm"] = orNull(w.rm);
    object["Lmin"] = orNull(w.Lmin);
    object["alpha"] = orNull(w.alpha);
    object["X"] = orNull(w.X);
    object["XNarrowed"] = orNull(w.XNarrowed);
    object["path"] = w.path ? Json(pathName(*w.path)) : Json(nullptr);
    object["F"] = orNull(w.F);
    object["alphaDegrees"] = orNull(w.alphaDegrees);
    return object;
}

// The figures as the lines print them.
Json figuresObject(const calc::Working& w) {
    Json object = Json::object();
    object["minimumSpace"] = orNull(w.minimumSpace);
    object["startOffset"] = orNull(w.startOffset);
    object["side"] = w.side ? Json(calc::sideWord(*w.side)) : Json(nullptr);
    object["turningDegrees"] = orNull(w.turningDegrees);
    return object;
}

// Reads the five texts with the separator and computes the guide as the window's
// click does. Returns one JSON object:
//   "lines"    the lines in order as the window appends them; those emitted before a
//              failure are kept, texts that cannot be read give none;
//   "error"    null, or {"kind", "message"} with the message as the error box shows it;
//   "figures"  minimumSpace, startOffset, side ("vor"/"hinter"), turningDegrees, each
//              null until the run has computed it;
//   "working"  the run's quantities, null until computed (also null after bad texts);
//   "svg"      the drawing of the manoeuvre on the normal path, else null.
std::string click(const std::string& textL, const std::string& textB, const std::string& textLa,
                  const std::string& textR, const std::string& textD, const std::string& separator) {
    Json lines = Json::array();
    Json error = nullptr;
    Json svg = nullptr;
    calc::Working working;
    try {
        const calc::ParkingInputs inputs = calc::ReadInputs(textL, textB, textLa, textR, textD, separator);
        calc::ComputeInstructions(inputs, [&](const std::string& line) { lines.push_back(line); }, working);
        if (working.path == calc::Path::Normal) {
            try {
                svg = sketch::manoeuvreSvg(inputs, working);
            } catch (const sketch::NoDrawing&) {
                // Too large to draw: the guide stands without its picture.
            }
        }
    } catch (const calc::Exception& e) {
        error = Json::object();
        error["kind"] = e.kind();
        error["message"] = calc::displayedMessage(e);
    }
    Json result = Json::object();
    result["lines"] = std::move(lines);
    result["error"] = std::move(error);
    result["figures"] = figuresObject(working);
    result["working"] = workingObject(working);
    result["svg"] = std::move(svg);
    // A text the browser could not encode as UTF-8 (a lone surrogate) is not to abort the page.
    return result.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) { emscripten::function("click", &click); }
