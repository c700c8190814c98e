#pragma once

// The figures of the page's step mode for one click.

#include <optional>

#include "answer/answer.h"
#include "wording/steps.h"

namespace answer {

struct StepFigures {
    wording::StepFigures words;  // what the steps' words carry
    double angle;                // the exact angle to counter-steer at, degrees
};

// The figures of a run that finished on the normal path: the start position, the
// angle in tenths cut as the guide cuts its degrees (manoeuvre::angleInTenths), and
// the exact angle, the double nearest the core's alphaDegrees, whose truncation the
// guide prints; nullopt for any other run.
std::optional<StepFigures> stepFigures(const Answer& answer);

}  // namespace answer
