#include "answer/sentences.h"

#include <stdexcept>

#include "wording/drawing.h"

namespace answer {

wording::GuideFigures guideFigures(const calc::Working& w) {
    if (!w.path) throw std::invalid_argument("a guide's figures need its path");
    return {*w.path, w.minimumSpace, w.startOffset, w.side, w.turningDegrees};
}

Sentences sentencesFor(const Answer& answer, const Texts& texts, std::string_view separator, wording::Turning turning,
                       std::string_view gapText, wording::Language language, wording::Kerb kerb) {
    const calc::Working& w = answer.working;
    Sentences sentences;
    if (!answer.lines.empty()) {
        sentences.lines = wording::guideLines(guideFigures(w), answer.lines.size(), language, kerb);
    }
    sentences.failure = explanation(answer, texts, separator, turning, language);
    if (answer.failure || w.path != calc::Path::Normal) return sentences;
    const auto phases = wording::phaseCaptions(*w.startOffset, *w.side, *w.turningDegrees, language, kerb);
    sentences.phases.assign(phases.begin(), phases.end());
    if (!gapText.empty()) {
        const GapFit fit = gapFit(gapText, separator, *w.Lmin);
        sentences.fit = FitWords{fit, fitLine(fit, gapText, language)};
    }
    return sentences;
}

}  // namespace answer
