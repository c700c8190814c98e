#pragma once

#include <array>
#include <optional>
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
// manoeuvreFigures(answer). For a kerb on the right, the only side parkcalc's guide
// parks on.
std::vector<std::string> manoeuvreNotes(const Answer& answer, const ManoeuvreFigures& figures,
                                        wording::Language language);

// The same notes apart and for either side of the road, as the page shows them: the
// gap's line, on the fit line; the warnings, every other note but the steering's; the
// steering's line, which the page tells in each step instead.
struct NotesApart {
    std::optional<std::string> gap;
    std::vector<std::string> warnings;
    std::optional<std::string> steering;
};
NotesApart manoeuvreNotesApart(const Answer& answer, const ManoeuvreFigures& figures, wording::Language language,
                               wording::Kerb kerb);

// The note on the answer's gap: whether and how the car fits; nothing without the
// gap's figures.
std::optional<std::string> gapNote(const Answer& answer, const ManoeuvreFigures& figures, wording::Language language,
                                   wording::Kerb kerb);

// The steering wheel in the guide's three phases, for the side of the road.
std::array<wording::Steering, 3> guideSteering(wording::Kerb kerb);

}  // namespace answer
