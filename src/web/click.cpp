// The page's entry points into the core: a click on "Parkanleitung", and the drawing
// of its manoeuvre with the poses that animate it.

#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "svg.h"

namespace {

// Reads the five texts with the separator and computes the guide as the window's
// click does: the lines, the figures and the working of parkcalc's JSON answer.
std::string click(const std::string& textL, const std::string& textB, const std::string& textLa,
                  const std::string& textR, const std::string& textD, const std::string& separator) {
    return answer::answerJson(answer::answerFor({textL, textB, textLa, textR, textD}, separator));
}

emscripten::val copied(const double* values, std::size_t count) {
    return emscripten::val::global("Float64Array").new_(emscripten::typed_memory_view(count, values));
}

// The animated drawing of the same texts' manoeuvre, for the side of the road
// ("left" or "right"), in the language ("de" or "en") and layout ("wide", or "narrow"
// and width px across):
// {svg, frames, phaseEnds, wheels}, svg empty when the run has no drawing. frames
// holds x, y and degrees of the moving car frame after frame, phaseEnds the frames at
// which the three phases end, wheels the front wheels' degrees during each phase,
// kerb side then road side.
emscripten::val drawing(const std::string& textL, const std::string& textB, const std::string& textLa,
                        const std::string& textR, const std::string& textD, const std::string& separator,
                        const std::string& kerb, const std::string& language, const std::string& layout,
                        double width) {
    emscripten::val result = emscripten::val::object();
    result.set("svg", std::string());
    const answer::Answer run = answer::answerFor({textL, textB, textLa, textR, textD}, separator);
    if (run.failure || run.working.path != calc::Path::Normal) return result;
    const sketch::DrawingOptions options{kerb == "left" ? sketch::Kerb::Left : sketch::Kerb::Right,
                                         language == "en" ? sketch::Language::English : sketch::Language::German,
                                         layout == "narrow" ? sketch::Layout::Narrow : sketch::Layout::Wide, true,
                                         width};
    try {
        const sketch::Drawing made = sketch::manoeuvreDrawing(*run.inputs, run.working, options);
        const sketch::Motion& motion = made.motion;
        const double ends[3] = {static_cast<double>(motion.phaseEnds[0]), static_cast<double>(motion.phaseEnds[1]),
                                static_cast<double>(motion.phaseEnds[2])};
        result.set("svg", made.svg);
        result.set("frames", copied(motion.frames.data(), motion.frames.size()));
        result.set("phaseEnds", copied(ends, 3));
        result.set("wheels", copied(motion.wheels.data(), motion.wheels.size()));
    } catch (const sketch::NoDrawing&) {
        // Too large to draw: the guide stands without its picture.
    }
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) {
    emscripten::function("click", &click);
    emscripten::function("drawing", &drawing);
}
