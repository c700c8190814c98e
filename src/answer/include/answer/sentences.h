#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/answer.h"
#include "answer/explanation.h"
#include "answer/gap_fit.h"
#include "wording/facts.h"
#include "wording/fields.h"
#include "wording/guide.h"

namespace answer {

// The figures of the guide a run's working holds; its path must be known.
wording::GuideFigures guideFigures(const calc::Working& working);

// Every sentence the page shows for one click, in one language for one side of the
// road: asked again for another, never rewritten from one into the other.
struct Sentences {
    std::vector<std::string> lines;      // the guide's, as many as the run emitted, blank ones included
    // The three phases' captions with the steering, when the run finished on the normal path.
    std::vector<std::string> phases;
    std::optional<Explanation> failure;  // why the click failed
    std::optional<FitWords> fit;         // with a gap's text, when the texts were read
    std::vector<std::string> hints;      // the values that look like a slip (answer/hints.h), when the texts were read
    // What a careful driver should know of the manoeuvre (manoeuvreNotesApart's
    // warnings), when the texts were read, the guide did not fail and none of the car's
    // values looks typed in metres or centimetres.
    std::vector<std::string> warnings;
};

// The sentences for the click on texts that gave answer (as answerFor, or
// answerForAdjusted with turning, computed it), with gapText the text of the gap's
// field, empty when none is given. The hints leave out negative values where the
// failure already says them.
Sentences sentencesFor(const Answer& answer, const Texts& texts, std::string_view separator, wording::Turning turning,
                       std::string_view gapText, wording::Language language, wording::Kerb kerb);

}  // namespace answer
