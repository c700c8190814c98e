#pragma once

#include <string>
#include <vector>

#include "answer/answer.h"
#include "answer/manoeuvre_figures.h"
#include "wording/facts.h"

namespace answer {

// What a careful driver should know beside the guide, a line each, in the language for
// the side of the road: with a gap, whether and how the car fits; where the full-lock
// arc comes down on the front car; the road width the manoeuvre needs; how far the car
// reaches over the kerb; the exact angle and where its whole degrees end; the steering
// wheel in each phase. For an angle of 90° or more that warning alone, for a run
// without figures a line that says so, and nothing for a run that failed. figures are
// manoeuvreFigures(answer).
std::vector<std::string> manoeuvreNotes(const Answer& answer, const ManoeuvreFigures& figures,
                                        wording::Language language, wording::Kerb kerb);

}  // namespace answer
