// The page's entry points into the core: a click on "Parkanleitung", the drawing of its
// manoeuvre with the poses that animate it, every sentence the page shows about them
// (the gap's fit and the manoeuvre's warnings among them), in the page's language for
// its side of the road, the step mode's words in the car, and the escapes under which
// a message shows typed text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/explanation.h"
#include "answer/gap_fit.h"
#include "answer/sentences.h"
#include "answer/steps.h"
#include "answer/utf8.h"
#include "manoeuvre/steering.h"
#include "sketch/svg.h"
#include "wording/fields.h"
#include "wording/presets.h"
#include "wording/steps.h"

namespace {

// The page's fields by the ids of its inputs.
constexpr std::array<std::pair<std::string_view, wording::Field>, 6> kFieldIds{{{"L", wording::Field::Length},
                                                                                {"B", wording::Field::Width},
                                                                                {"la", wording::Field::Wheelbase},
                                                                                {"R", wording::Field::TurningRadius},
                                                                                {"d", wording::Field::SafetyDistance},
                                                                                {"gap", wording::Field::Gap}}};

wording::Turning turningOf(bool turningCircle) {
    return turningCircle ? wording::Turning::Circle : wording::Turning::Radius;
}

std::string idOf(wording::Field field) {
    if (field == wording::Field::TurningCircle) field = wording::Field::TurningRadius;
    for (const auto& [name, known] : kFieldIds) {
        if (known == field) return std::string(name);
    }
    return {};
}

// The page's languages ("de", "en") and sides of the road ("right", "left").
wording::Language languageOf(const std::string& language) {
    return language == "en" ? wording::Language::English : wording::Language::German;
}

wording::Kerb kerbOf(const std::string& kerb) { return kerb == "left" ? wording::Kerb::Left : wording::Kerb::Right; }

// The run for the texts as the window's click computes it, or, with turningCircle, the
// fourth text a turning circle (a diameter, as data sheets give it): its double is
// halved once read, which is exact, so that the run is the one of its radius typed in.
answer::Answer runFor(const answer::Texts& texts, const std::string& separator, bool turningCircle) {
    if (!turningCircle) return answer::answerFor(texts, separator);
    return answer::answerForAdjusted(texts, separator, [](calc::ParkingInputs& inputs) { inputs.R /= 2; });
}

// The click on the texts as the window's click computes it, the fourth read as runFor
// reads it: parkcalc's JSON answer, with the lines, the figures and the working.
std::string clickWith(const std::string& textL, const std::string& textB, const std::string& textLa,
                      const std::string& textR, const std::string& textD, const std::string& separator,
                      bool turningCircle) {
    return answer::answerJson(runFor({textL, textB, textLa, textR, textD}, separator, turningCircle));
}

emscripten::val copied(const double* values, std::size_t count) {
    return emscripten::val::global("Float64Array").new_(emscripten::typed_memory_view(count, values));
}

emscripten::val drawingOf(const answer::Answer& run, const std::string& kerb, const std::string& language,
                          const std::string& layout, double width) {
    emscripten::val result = emscripten::val::object();
    result.set("svg", std::string());
    if (run.failure || run.working.path != calc::Path::Normal) return result;
    const sketch::DrawingOptions options{kerbOf(kerb), languageOf(language),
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

emscripten::val textArray(const std::vector<std::string>& texts) {
    emscripten::val array = emscripten::val::array();
    for (const std::string& text : texts) array.call<void>("push", text);
    return array;
}

// The verdicts of "Passt es?", as the page names them.
const char* verdictName(answer::FitVerdict verdict) {
    switch (verdict) {
        case answer::FitVerdict::Fits: return "fits";
        case answer::FitVerdict::InMoves: return "moves";
        case answer::FitVerdict::TooShort: return "short";
        case answer::FitVerdict::Refused: return "refused";
        case answer::FitVerdict::NoVerdict: break;
    }
    return "none";
}

// Every sentence the page shows for the click on the texts, the fourth read as
// clickWith reads it, with gapText the gap's text ('' for none), in the language ("de"
// or "en") for the side of the road ("right" or "left"): {lines, phases, field,
// marked, failure, fit, hints, warnings}. lines: the guide's, as many as the click's
// answer has; phases: the captions of the drawing's three phases with the steering in
// each, [] unless the run finished on the normal path; field: the field the core
// stopped reading at ("L", "la", "B", "R" or "d"; '' when all were read); marked: the
// ids of the fields the failure is about, for the page to mark, the first to focus;
// failure: why the click failed, '' when it did not; fit: null without a gap's text or
// when the texts were not read, else {verdict, read, fits, line, message}: verdict
// "fits" (in one move), "moves" (in several), "short", "refused" (the gap not a
// length, or negative) or "none" (no car, no guide, a turn beyond 90°, or a gap in
// other units), read whether the gap's text is a length, fits whether it is at least
// the exact minimum, line the sentence, message the core's when the gap's text is not
// a length; hints: the values that look like a slip; warnings: what a careful driver
// should know of the manoeuvre (parkcalc's notes but the gap's and the steering's),
// each a sentence. A switch of language or side asks again.
emscripten::val sentences(const std::string& textL, const std::string& textB, const std::string& textLa,
                          const std::string& textR, const std::string& textD, const std::string& separator,
                          bool turningCircle, const std::string& gapText, const std::string& language,
                          const std::string& kerb) {
    const answer::Texts texts{textL, textB, textLa, textR, textD};
    const answer::Sentences said = answer::sentencesFor(runFor(texts, separator, turningCircle), texts, separator,
                                                        turningOf(turningCircle), gapText, languageOf(language),
                                                        kerbOf(kerb));
    emscripten::val result = emscripten::val::object();
    result.set("lines", textArray(said.lines));
    result.set("phases", textArray(said.phases));
    const bool named = said.failure && said.failure->field;
    result.set("field", named ? idOf(*said.failure->field) : std::string());
    std::vector<std::string> marked;
    if (said.failure) {
        for (const wording::Field field : said.failure->marked) marked.push_back(idOf(field));
    }
    result.set("marked", textArray(marked));
    result.set("failure", said.failure ? said.failure->text : std::string());
    emscripten::val fitted = emscripten::val::null();
    if (said.fit) {
        const answer::GapFit& fit = said.fit->fit;
        fitted = emscripten::val::object();
        fitted.set("verdict", std::string(verdictName(said.fit->verdict)));
        fitted.set("read", !fit.failure);
        fitted.set("fits", fit.fits);
        fitted.set("line", said.fit->line);
        fitted.set("message", fit.failure ? fit.failure->message : std::string());
    }
    result.set("fit", fitted);
    result.set("hints", textArray(said.hints));
    result.set("warnings", textArray(said.warnings));
    return result;
}

// The text as the page shows a message that quotes what was typed, the control
// characters, bidirectional controls and malformed bytes escaped as parkcalc's
// terminal shows them (answer::escapedForDisplay).
std::string escapedForDisplay(const std::string& text) { return answer::escapedForDisplay(text); }

// The steering wheel in each of the step mode's steps on the side of the road.
wording::Steering steeringIn(wording::Step step, wording::Kerb kerb) {
    switch (step) {
        case wording::Step::Approach: return manoeuvre::steeringOf(manoeuvre::Phase::Straight, kerb);
        case wording::Step::FullLock: return manoeuvre::steeringOf(manoeuvre::Phase::FullLock, kerb);
        case wording::Step::CounterSteer: break;
    }
    return manoeuvre::steeringOf(manoeuvre::Phase::CounterLock, kerb);
}

// The step mode's words for the side of the road that carry no figure, and its notes.
emscripten::val carWords(wording::Language language, wording::Kerb kerb) {
    using wording::CarNote;
    using wording::Prompt;
    using wording::Step;
    const wording::Steering fullLock = steeringIn(Step::FullLock, kerb), counterLock = steeringIn(Step::CounterSteer, kerb);
    emscripten::val prompts = emscripten::val::object();
    emscripten::val spoken = emscripten::val::object();
    for (const auto& [name, which, steering] :
         {std::tuple{"turnNow", Prompt::TurnNow, fullLock}, std::tuple{"counterSteerNow", Prompt::CounterSteerNow, counterLock},
          std::tuple{"straightStop", Prompt::StraightStop, wording::Steering::Straight}}) {
        prompts.set(name, wording::prompt(which, language));
        spoken.set(name, wording::spokenPrompt(which, steering, language));
    }
    emscripten::val notes = emscripten::val::object();
    for (const auto& [name, which] :
         {std::pair{"holdStill", CarNote::HoldStill}, std::pair{"noSensor", CarNote::NoSensor},
          std::pair{"noPermission", CarNote::NoPermission}, std::pair{"unreliable", CarNote::Unreliable},
          std::pair{"interrupted", CarNote::Interrupted}, std::pair{"uncalibrated", CarNote::Uncalibrated},
          std::pair{"noWakeLock", CarNote::NoWakeLock}, std::pair{"noVoice", CarNote::NoVoice}}) {
        notes.set(name, wording::carNote(which, language));
    }
    emscripten::val words = emscripten::val::object();
    words.set("prompts", prompts);
    words.set("spoken", spoken);
    words.set("wrongWay", textArray({wording::wrongWay(Step::FullLock, fullLock, language),
                                     wording::wrongWay(Step::CounterSteer, counterLock, language)}));
    words.set("notes", notes);
    return words;
}

// The step mode's words for the click on the texts, the fourth read as clickWith reads
// it, in the language ("de" or "en") for the side of the road ("right" or "left"), or
// null unless the run finished on the normal path: {angle, steps, dial, prompts,
// spoken, wrongWay, notes}. angle: the exact turn in degrees, the core's alphaDegrees,
// whose truncation the guide prints; steps: the three steps' {title, steering, text,
// spoken}, the angle in them cut to tenths; dial: what the count beneath the dial
// counts towards while turning and while counter-steering; prompts and spoken:
// turnNow, counterSteerNow and straightStop on the screen and aloud; wrongWay: while
// turning and while counter-steering; notes: holdStill, noSensor, noPermission,
// unreliable, interrupted, uncalibrated, noWakeLock, noVoice.
emscripten::val stepWords(const std::string& textL, const std::string& textB, const std::string& textLa,
                          const std::string& textR, const std::string& textD, const std::string& separator,
                          bool turningCircle, const std::string& language, const std::string& kerb) {
    const auto figures = answer::stepFigures(runFor({textL, textB, textLa, textR, textD}, separator, turningCircle));
    if (!figures) return emscripten::val::null();
    const wording::Language lang = languageOf(language);
    const wording::Kerb side = kerbOf(kerb);
    emscripten::val words = carWords(lang, side);
    words.set("angle", figures->angle);
    emscripten::val steps = emscripten::val::array();
    for (const wording::Step step : {wording::Step::Approach, wording::Step::FullLock, wording::Step::CounterSteer}) {
        const wording::Steering steering = steeringIn(step, side);
        emscripten::val shown = emscripten::val::object();
        shown.set("title", wording::stepTitle(step, lang));
        shown.set("steering", wording::steering(steering, lang));
        shown.set("text", wording::stepText(step, figures->words, steering, lang, side));
        shown.set("spoken", wording::spokenStep(step, figures->words, steering, lang, side));
        steps.call<void>("push", shown);
    }
    words.set("steps", steps);
    const std::int32_t tenths = figures->words.angleInTenths;
    words.set("dial", textArray({wording::dialTarget(wording::Step::FullLock, tenths, lang),
                                 wording::dialTarget(wording::Step::CounterSteer, tenths, lang)}));
    return words;
}

// A counted angle as the step mode's dial shows it, cut to tenths: "45,2°" in German.
std::string degrees(double angle, const std::string& language) { return wording::degrees(angle, languageOf(language)); }

// The sensor's drift, in degrees a second, that the count takes off.
std::string driftBalanced(double degreesPerSecond, const std::string& language) {
    return wording::driftBalanced(degreesPerSecond, languageOf(language));
}

// The words beside the page's starting values: {caption, distance}, the typical cars'
// caption and the note beside the preset safety distance of mm.
emscripten::val presetWords(std::int32_t mm, const std::string& language) {
    emscripten::val words = emscripten::val::object();
    words.set("caption", wording::typicalCarsCaption(languageOf(language)));
    words.set("distance", wording::presetDistance(mm, languageOf(language)));
    return words;
}

}  // namespace

EMSCRIPTEN_BINDINGS(parkanleitung) {
    emscripten::function("clickWith", &clickWith);
    emscripten::function("drawing", &drawing);
    emscripten::function("sentences", &sentences);
    emscripten::function("escapedForDisplay", &escapedForDisplay);
    emscripten::function("stepWords", &stepWords);
    emscripten::function("degrees", &degrees);
    emscripten::function("driftBalanced", &driftBalanced);
    emscripten::function("presetWords", &presetWords);
}
