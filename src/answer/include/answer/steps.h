#pragma once

// The figures of the page's step mode for one click.

#include <optional>

#include "answer/answer.h"
#include "wording/steps.h"

namespace answer {

// The start position and the exact angle of a run that finished on the normal path,
// the angle the double nearest the core's alphaDegrees, whose truncation the guide
// prints; nullopt for any other run.
std::optional<wording::StepFigures> stepFigures(const Answer& answer);

}  // namespace answer
