/*
 * Yields figures only for an answer without failure on the Normal path, checked before any
 * optional is dereferenced.
 */
#include "answer/steps.h"

#include "manoeuvre/clearances.h"

namespace answer {

std::optional<StepFigures> stepFigures(const Answer& answer) {
    const calc::Working& w = answer.working;
    if (answer.failure || w.path != calc::Path::Normal) return std::nullopt;
    return StepFigures{{*w.startOffset, *w.side, *manoeuvre::angleInTenths(w)}, w.alphaDegrees->nearest};
}

}  // namespace answer
