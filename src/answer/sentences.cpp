#include "answer/sentences.h"

#include <algorithm>
#include <stdexcept>

#include "answer/hints.h"
#include "calc/failures.h"
#include "wording/drawing.h"
#include "wording/hints.h"

namespace answer {

wording::GuideFigures guideFigures(const calc::Working& w) {
    if (!w.path) throw std::invalid_argument("a guide's figures need its path");
    return {*w.path, w.minimumSpace, w.startOffset, w.side, w.turningDegrees};
}

namespace {

std::vector<std::string> hintSentences(const Answer& answer, const Texts& texts, wording::Turning turning,
                                       std::string_view gapText, std::string_view separator,
                                       wording::Language language) {
    std::optional<double> gap;
    try {
        gap = readNumber(gapText, separator);
    } catch (const calc::Exception&) {
        // A gap that is not a number is said on the fit line.
    }
    std::vector<FoundHint> found = hintsFor(*answer.inputs, texts, gap, gapText, separator, turning);
    if (answer.failure) {
        std::erase_if(found, [](const FoundHint& hint) { return hint.hint == wording::Hint::Negative; });
    }
    std::vector<std::string> said;
    for (const FoundHint& hint : found) said.push_back(wording::hint(hint.hint, hint.fields, hint.typed, separator, language));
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
    if (answer.inputs) {
        if (!gapText.empty()) sentences.fit = fitWords(answer, turning, gapText, separator, language);
        sentences.hints = hintSentences(answer, texts, turning, gapText, separator, language);
    }
    if (answer.failure || w.path != calc::Path::Normal) return sentences;
    const auto phases = wording::phaseCaptions(*w.startOffset, *w.side, *w.turningDegrees, language, kerb);
    sentences.phases.assign(phases.begin(), phases.end());
    return sentences;
}

}  // namespace answer
