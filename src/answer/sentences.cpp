/*
 * Turns an answer and the typed texts into the sentences shown with it. sentencesFor fills one
 * Sentences in stages and returns early with what it has: guide lines and failure need no inputs;
 * fit, hints and warnings do; phase captions also need a calculation without failure on the Normal
 * path. The gap is read once, and the figures, the fit words and the hints share that reading.
 */
#include "answer/sentences.h"

#include <stdexcept>

#include "answer/hints.h"
#include "answer/manoeuvre_figures.h"
#include "answer/manoeuvre_notes.h"
#include "wording/drawing.h"
#include "wording/hints.h"

namespace answer {

wording::GuideFigures guideFigures(const calc::Working& w) {
    // The path is dereferenced below, so an unset one throws here; sentencesFor calls this only
    // when the answer has lines.
    if (!w.path) throw std::invalid_argument("a guide's figures need its path");
    return {*w.path, w.minimumSpace, w.startOffset, w.side, w.turningDegrees};
}

namespace {

std::vector<std::string> hintSentences(const Answer& answer, const Texts& texts, const std::optional<Gap>& gap,
                                       wording::Turning turning, std::string_view gapText,
                                       std::string_view separator, wording::Language language) {
    // A gap that cannot be taken is said on the fit line.
    const std::optional<double> length = gap && !gap->failure ? std::optional(gap->length) : std::nullopt;
    // For a gap that failed, the hints get no length but still its text.
    std::vector<FoundHint> found = hintsFor(*answer.inputs, texts, length, gapText, separator, turning);
    // A failed calculation's explanation names the negative values first (explanation.h).
    if (answer.failure) {
        std::erase_if(found, [](const FoundHint& hint) { return hint.hint == wording::Hint::Negative; });
    }
    std::vector<std::string> said;
    for (const FoundHint& hint : found) {
        said.push_back(wording::hint(hint.hint, hint.fields, hint.typed, separator, language));
    }
    return said;
}

}  // namespace

Sentences sentencesFor(const Answer& answer, const Texts& texts, std::string_view separator, wording::Turning turning,
                       std::string_view gapText, wording::Language language, wording::Kerb kerb) {
    const calc::Working& w = answer.working;
    Sentences sentences;
    if (!answer.lines.empty()) {
        sentences.lines = wording::guideLines(guideFigures(w), answer.lines.size(), language, kerb);
    }
    sentences.failure = explanation(answer, texts, separator, turning, language);
    if (!answer.inputs) return sentences;
    // An empty gap text counts as no gap: the fit is left unset, and the figures and hints go
    // without one.
    const std::optional<Gap> gap = gapText.empty() ? std::nullopt : std::optional(readGap(gapText, separator));
    const ManoeuvreFigures figures = manoeuvreFigures(answer, gap);
    if (gap) sentences.fit = fitWords(answer, *gap, figures, turning, gapText, separator, language, kerb);
    sentences.hints = hintSentences(answer, texts, gap, turning, gapText, separator, language);
    // A car in metres or centimetres has a manoeuvre of its own, which would mislead.
    if (!carUnitsSlipped(*answer.inputs, turning)) {
        sentences.warnings = manoeuvreNotesApart(answer, figures, language, kerb).warnings;
    }
    // An unset path also compares unequal to Normal and returns here, so the optionals below are
    // dereferenced only on the Normal path without a failure.
    if (answer.failure || w.path != calc::Path::Normal) return sentences;
    const auto phases =
        wording::phaseCaptions(*w.startOffset, *w.side, *w.turningDegrees, guideSteering(kerb), language, kerb);
    sentences.phases.assign(phases.begin(), phases.end());
    return sentences;
}

}  // namespace answer
