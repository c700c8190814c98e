#include "answer/steps.h"

namespace answer {

std::optional<wording::StepFigures> stepFigures(const Answer& answer) {
    const calc::Working& w = answer.working;
    if (answer.failure || w.path != calc::Path::Normal) return std::nullopt;
    return wording::StepFigures{*w.startOffset, *w.side, w.alphaDegrees->nearest};
}

}  // namespace answer
