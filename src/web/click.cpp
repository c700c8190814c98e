// The page's one entry point into the core: a click on "Parkanleitung".

#include <string>

#include <emscripten/bind.h>
#include <nlohmann/json.hpp>

#include "failures.h"
#include "parking.h"
#include "read_inputs.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads the five texts with the separator and computes the guide as the window's
// click does. Returns one JSON object: "lines", the lines in order as the window
// appends them, and "error", null or {"kind", "message"} with the message as the
// error box shows it. Lines emitted before a failure are kept; texts that cannot
// be read give no lines.
std::string click(const std::string& textL, const std::string& textB, const std::string& textLa,
                  const std::string& textR, const std::string& textD, const std::string& separator) {
    Json lines = Json::array();
    Json error = nullptr;
    try {
        const calc::ParkingInputs inputs = calc::ReadInputs(textL, textB, textLa, textR, textD, separator);
        calc::ComputeInstructions(inputs, [&](const std::string& line) { lines.push_back(line); });
    } catch (const calc::Exception& e) {
        error = Json::object();
        error["kind"] = e.kind();
        error["message"] = calc::displayedMessage(e);
    }
    Json result = Json::object();
    result["lines"] = std::move(lines);
    result["error"] = std::move(error);
    // Texts are not checked for UTF-8 here: the browser hands over only valid UTF-8.
    return result.dump();
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) { emscripten::function("click", &click); }
