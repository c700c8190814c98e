/*
 * Builds the whole SVG text in memory before touching any output, so an answer without a drawing
 * leaves the target untouched.
 */
#include "drawing_output.h"

#include <ostream>

#include "sketch/svg.h"
#include "drawing_target.h"

namespace cli {

bool writeDrawing(const answer::Answer& answer, const std::string& path, bool mirror, wording::Language language,
                  std::ostream& out, const Messages& messages) {
    std::string svg;
    try {
        const sketch::DrawingOptions options{.kerb = mirror ? sketch::Kerb::Left : sketch::Kerb::Right,
                                             .language = language};
        svg = sketch::manoeuvreDrawing(answer.inputs.value_or(calc::ParkingInputs{}), answer.working, options).svg;
    } catch (const sketch::NoDrawing& e) {
        messages.report(e.what());
        return false;
    }
    // Success here means out accepted the text; a buffered stream can still fail when it is
    // flushed.
    if (path == "-") {
        return static_cast<bool>(out << svg);
    }
    // A value here is the failure's reason; an empty optional means written.
    if (const auto failed = writeToTarget(path, svg, out)) {
        messages.report("Die Zeichnung konnte nicht nach „" + path + "“ geschrieben werden: " + *failed);
        return false;
    }
    return true;
}

}  // namespace cli
