// The page's one entry point into the core: a click on "Parkanleitung".

#include <string>

#include <emscripten/bind.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "svg.h"

namespace {

struct Click {
    std::string answer;  // answer::answerJson's object, as parkcalc writes it for a record
    std::string svg;     // the drawing of the manoeuvre, empty when there is none
};

// Reads the five texts with the separator and computes the guide as the window's
// click does, with the lines, the figures and the working of parkcalc's JSON answer
// and, when the run ended on the normal path, its drawing.
Click click(const std::string& textL, const std::string& textB, const std::string& textLa,
            const std::string& textR, const std::string& textD, const std::string& separator) {
    const answer::Answer answer = answer::answerFor({textL, textB, textLa, textR, textD}, separator);
    Click result{answer::answerJson(answer), {}};
    if (!answer.failure && answer.working.path == calc::Path::Normal) {
        try {
            result.svg = sketch::manoeuvreSvg(*answer.inputs, answer.working);
        } catch (const sketch::NoDrawing&) {
            // Too large to draw: the guide stands without its picture.
        }
    }
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) {
    emscripten::value_object<Click>("Click").field("answer", &Click::answer).field("svg", &Click::svg);
    emscripten::function("click", &click);
}
