// The page's entry points into the core: a click on "Parkanleitung", the drawing of its
// manoeuvre with the poses that animate it, and the reading of the one text the page
// adds, the gap's length.

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <fmt/format.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "calc/failures.h"
#include "calc/read_inputs.h"
#include "sketch/svg.h"

namespace {

// Reads one text as the core reads each of the five: throws its EConvertError or
// EOverflow with the core's message.
double readNumber(std::string_view text, std::string_view separator) {
    return calc::ReadInputs(text, "0", "0", "0", "0", separator).L;
}

// The field whose text made reading fail: the core reads in the order L, la, B, R, d
// and stops at the first text that fails.
std::string failedField(const answer::Texts& texts, std::string_view separator) {
    constexpr std::pair<const char*, std::size_t> kReadingOrder[] = {{"L", 0}, {"la", 2}, {"B", 1}, {"R", 3}, {"d", 4}};
    for (const auto& [name, index] : kReadingOrder) {
        try {
            readNumber(texts[index], separator);
        } catch (const calc::Exception&) {
            return name;
        }
    }
    return {};
}

// The run for the texts as the window's click computes it, or, with turningCircle, the
// fourth text a turning circle (a diameter, as spec sheets give it): its double is
// halved once read, which is exact, so that the run is the one of its radius typed in.
answer::Answer runFor(const answer::Texts& texts, const std::string& separator, bool turningCircle) {
    if (!turningCircle) return answer::answerFor(texts, separator);
    return answer::answerForAdjusted(texts, separator, [](calc::ParkingInputs& inputs) { inputs.R /= 2; });
}

// Reads the five texts with the separator and computes the guide as the window's
// click does: the lines, the figures and the working of parkcalc's JSON answer.
std::string click(const std::string& textL, const std::string& textB, const std::string& textLa,
                  const std::string& textR, const std::string& textD, const std::string& separator) {
    return answer::answerJson(answer::answerFor({textL, textB, textLa, textR, textD}, separator));
}

// The page's click: {answer, field, inputs}, answer as click's, field the field the
// core stopped reading at ("L", "la", "B", "R" or "d", so that the page can name and
// mark it; empty when all were read), inputs the doubles computed with, once read.
emscripten::val clickWith(const std::string& textL, const std::string& textB, const std::string& textLa,
                          const std::string& textR, const std::string& textD, const std::string& separator,
                          bool turningCircle) {
    const answer::Texts texts{textL, textB, textLa, textR, textD};
    const answer::Answer run = runFor(texts, separator, turningCircle);
    emscripten::val result = emscripten::val::object();
    result.set("answer", answer::answerJson(run));
    result.set("field", run.inputs ? std::string() : failedField(texts, separator));
    emscripten::val inputs = emscripten::val::object();
    if (run.inputs) {
        inputs.set("L", run.inputs->L);
        inputs.set("B", run.inputs->B);
        inputs.set("la", run.inputs->la);
        inputs.set("R", run.inputs->R);
        inputs.set("d", run.inputs->d);
    }
    result.set("inputs", inputs);
    return result;
}

emscripten::val copied(const double* values, std::size_t count) {
    return emscripten::val::global("Float64Array").new_(emscripten::typed_memory_view(count, values));
}

emscripten::val drawingOf(const answer::Answer& run, const std::string& kerb, const std::string& language,
                          const std::string& layout, double width) {
    emscripten::val result = emscripten::val::object();
    result.set("svg", std::string());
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

// The animated drawing of the same texts' manoeuvre, the fourth text read as clickWith
// reads it, for the side of the road ("left" or "right"), in the language ("de" or
// "en") and layout ("wide", or "narrow" and width px across):
// {svg, frames, phaseEnds, wheels}, svg empty when the run has no drawing. frames
// holds x, y and degrees of the moving car frame after frame, phaseEnds the frames at
// which the three phases end, wheels the front wheels' degrees during each phase,
// kerb side then road side.
emscripten::val drawing(const std::string& textL, const std::string& textB, const std::string& textLa,
                        const std::string& textR, const std::string& textD, const std::string& separator,
                        bool turningCircle, const std::string& kerb, const std::string& language,
                        const std::string& layout, double width) {
    return drawingOf(runFor({textL, textB, textLa, textR, textD}, separator, turningCircle), kerb, language, layout,
                     width);
}

// The exact difference a - b as hi + lo (Knuth's two-sum): the spare or missing
// length is rounded to whole millimetres from the exact value, not from a rounded one.
std::pair<double, double> exactDifference(double a, double b) {
    const double hi = a - b;
    const double bPart = hi - a;
    const double lo = (a - (hi - bPart)) + (-b - bPart);
    return {hi, lo};
}

// Without the locale: a German browser's page must not read "6.415" for 6415.
std::string wholeNumber(double value) { return fmt::format("{:.0f}", value); }

// Whether a car whose space is at least minimumSpace fits into the gap, in whole
// millimetres toward the safe side: {read, fits, millimetres, kind, message}, read
// false when the text is not a number (kind and message the core's failure), fits
// whether gap >= minimumSpace exactly, millimetres to spare (rounded down) or missing
// (rounded up).
emscripten::val fit(const std::string& gapText, const std::string& separator, double minimumSpace) {
    emscripten::val result = emscripten::val::object();
    double gap = 0;
    try {
        gap = readNumber(gapText, separator);
    } catch (const calc::Exception& e) {
        result.set("read", false);
        result.set("kind", std::string(e.kind()));
        result.set("message", calc::displayedMessage(e));
        return result;
    }
    const bool fits = gap >= minimumSpace;
    // A rounded difference that is a whole number while the exact one lies short of it
    // would count a millimetre too many: its neighbour on the exact value's side counts.
    const auto [hi, lo] = fits ? exactDifference(gap, minimumSpace) : exactDifference(minimumSpace, gap);
    const double beyond = fits ? -HUGE_VAL : HUGE_VAL;
    const double inside = (std::floor(hi) == hi && (fits ? lo < 0 : lo > 0)) ? std::nextafter(hi, beyond) : hi;
    result.set("read", true);
    result.set("fits", fits);
    result.set("millimetres", wholeNumber(fits ? std::floor(inside) : std::ceil(inside)));
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) {
    emscripten::function("click", &click);
    emscripten::function("clickWith", &clickWith);
    emscripten::function("drawing", &drawing);
    emscripten::function("fit", &fit);
}
