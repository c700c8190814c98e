// The page's entry points into the core: a click on "Parkanleitung", and the reading
// of the one text the page adds, the gap's length.

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include <emscripten/bind.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "calc/failures.h"
#include "calc/read_inputs.h"
#include "svg.h"

namespace {

struct Click {
    std::string answer;  // answer::answerJson's object, as parkcalc writes it for a record
    std::string svg;     // the drawing of the manoeuvre, empty when there is none
    // When a text could not be read: the field the core stopped at ("L", "la", "B", "R"
    // or "d"), so that the page can name and mark it; empty otherwise.
    std::string field;
    calc::ParkingInputs inputs{};  // the doubles the core computed with, once read
};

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

Click clickFor(const answer::Texts& texts, const std::string& separator, const answer::Answer& answer) {
    Click result{answer::answerJson(answer), {}, {}, answer.inputs.value_or(calc::ParkingInputs{})};
    if (!answer.inputs) result.field = failedField(texts, separator);
    if (!answer.failure && answer.working.path == calc::Path::Normal) {
        try {
            result.svg = sketch::manoeuvreSvg(*answer.inputs, answer.working);
        } catch (const sketch::NoDrawing&) {
            // Too large to draw: the guide stands without its picture.
        }
    }
    return result;
}

// Reads the five texts with the separator and computes the guide as the window's
// click does, with the lines, the figures and the working of parkcalc's JSON answer
// and, when the run ended on the normal path, its drawing.
Click click(const std::string& textL, const std::string& textB, const std::string& textLa,
            const std::string& textR, const std::string& textD, const std::string& separator) {
    const answer::Texts texts{textL, textB, textLa, textR, textD};
    return clickFor(texts, separator, answer::answerFor(texts, separator));
}

// The same with the fourth text a turning circle (a diameter, as spec sheets give it):
// its double is halved once read, which is exact, so that it computes exactly as its
// radius typed into the window would.
Click clickTurningCircle(const std::string& textL, const std::string& textB, const std::string& textLa,
                         const std::string& textW, const std::string& textD, const std::string& separator) {
    const answer::Texts texts{textL, textB, textLa, textW, textD};
    answer::Answer answer;
    try {
        calc::ParkingInputs inputs = calc::ReadInputs(textL, textB, textLa, textW, textD, separator);
        inputs.R /= 2;
        answer.inputs = inputs;
        calc::ComputeInstructions(
            inputs, [&](std::string_view line) { answer.lines.push_back(line); }, answer.working);
    } catch (const calc::Exception& e) {
        answer.failure = answer::Failure{e.kind(), calc::displayedMessage(e)};
    }
    return clickFor(texts, separator, answer);
}

// Whether a car whose space is at least minimumSpace fits into the gap, in whole
// millimetres toward the safe side.
struct Fit {
    bool read = false;        // false: the text is not a number, message says why
    bool fits = false;        // gap >= minimumSpace, compared exactly
    std::string millimetres;  // to spare (rounded down) or missing (rounded up)
    std::string kind;         // of the reading failure
    std::string message;      // the core's message for it
};

// The exact difference a - b as hi + lo (Knuth's two-sum): the spare or missing
// length is rounded to whole millimetres from the exact value, not from a rounded one.
std::pair<double, double> exactDifference(double a, double b) {
    const double hi = a - b;
    const double bPart = hi - a;
    const double lo = (a - (hi - bPart)) + (-b - bPart);
    return {hi, lo};
}

std::string wholeNumber(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

Fit fit(const std::string& gapText, const std::string& separator, double minimumSpace) {
    Fit result;
    double gap = 0;
    try {
        gap = readNumber(gapText, separator);
    } catch (const calc::Exception& e) {
        result.kind = e.kind();
        result.message = calc::displayedMessage(e);
        return result;
    }
    result.read = true;
    result.fits = gap >= minimumSpace;
    // A rounded difference that is a whole number while the exact one lies short of it
    // would count a millimetre too many: its neighbour on the exact value's side counts.
    const auto [hi, lo] = result.fits ? exactDifference(gap, minimumSpace) : exactDifference(minimumSpace, gap);
    const double beyond = result.fits ? -HUGE_VAL : HUGE_VAL;
    const double inside = (std::floor(hi) == hi && (result.fits ? lo < 0 : lo > 0)) ? std::nextafter(hi, beyond) : hi;
    result.millimetres = wholeNumber(result.fits ? std::floor(inside) : std::ceil(inside));
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) {
    emscripten::value_object<calc::ParkingInputs>("ParkingInputs")
        .field("L", &calc::ParkingInputs::L)
        .field("B", &calc::ParkingInputs::B)
        .field("la", &calc::ParkingInputs::la)
        .field("R", &calc::ParkingInputs::R)
        .field("d", &calc::ParkingInputs::d);
    emscripten::value_object<Click>("Click")
        .field("answer", &Click::answer)
        .field("svg", &Click::svg)
        .field("field", &Click::field)
        .field("inputs", &Click::inputs);
    emscripten::function("click", &click);
    emscripten::function("clickTurningCircle", &clickTurningCircle);
    emscripten::value_object<Fit>("Fit")
        .field("read", &Fit::read)
        .field("fits", &Fit::fits)
        .field("millimetres", &Fit::millimetres)
        .field("kind", &Fit::kind)
        .field("message", &Fit::message);
    emscripten::function("fit", &fit);
}
