/*
 * Turns a manoeuvre's figures into sentences, taking the words from the wording functions.
 * manoeuvreNotesApart chooses which notes apply and keeps gap, warnings and steering separate;
 * manoeuvreNotes joins them into one list for a kerb on the right. The figures must belong to the
 * same answer, since values from both are combined in one line.
 */
#include "answer/manoeuvre_notes.h"

#include <utility>

#include "manoeuvre/steering.h"
#include "wording/notes.h"

namespace answer {

namespace {

wording::GapFigures gapFiguresOf(const manoeuvre::GapFit& fit, std::int32_t printedMinimum) {
    wording::GapFigures gap{};
    gap.moves = fit.moves.count;
    gap.gapForMoves = fit.gapForMoves;
    gap.minimumInTenths = fit.minimumInTenths;
    gap.printedMinimum = printedMinimum;
    // The model has one verdict for fitting, the wording two: a fit with inOneMove set becomes
    // OneMove, otherwise Moves.
    switch (fit.moves.verdict) {
        case manoeuvre::Verdict::Fits:
            gap.verdict = fit.inOneMove ? wording::GapVerdict::OneMove : wording::GapVerdict::Moves;
            break;
        case manoeuvre::Verdict::TooTight: gap.verdict = wording::GapVerdict::TooTight; break;
        case manoeuvre::Verdict::Impossible: gap.verdict = wording::GapVerdict::Impossible; break;
    }
    // A stop is given only for a fit in one move that also has a start window; otherwise gap.stop
    // keeps its initial value.
    if (fit.inOneMove && fit.inOneMove->startWindow) {
        const manoeuvre::StartWindow& window = *fit.inOneMove->startWindow;
        gap.stop = wording::Stop{window.middle, window.frontMargin, window.rearMargin};
    }
    return gap;
}

}  // namespace

std::array<wording::Steering, 3> guideSteering(wording::Kerb kerb) {
    using manoeuvre::Phase;
    // The order is that of the guide's phases, and steeringLine receives the array as it stands.
    return {manoeuvre::steeringOf(Phase::Straight, kerb), manoeuvre::steeringOf(Phase::FullLock, kerb),
            manoeuvre::steeringOf(Phase::CounterLock, kerb)};
}

std::optional<std::string> gapNote(const Answer& answer, const ManoeuvreFigures& figures, wording::Language language,
                                   wording::Kerb kerb) {
    if (!figures.gapFit) return std::nullopt;
    // Dereferences minimumSpace unchecked, so a gapFit may only come with a working that has one.
    return wording::gapLine(gapFiguresOf(*figures.gapFit, *answer.working.minimumSpace), language, kerb);
}

NotesApart manoeuvreNotesApart(const Answer& answer, const ManoeuvreFigures& figures, wording::Language language,
                               wording::Kerb kerb) {
    if (answer.failure || !answer.inputs) return {};
    // Tested before the clearances: they exist only when covered, so the other order would replace
    // this warning with the general line about missing figures. Both early returns also leave out
    // the gap's note, even if a gap was given.
    if (figures.coverage == manoeuvre::Coverage::BeyondQuarterTurn) {
        return {std::nullopt, {wording::beyondQuarterTurnLine(*figures.angleInTenths, language)}, std::nullopt};
    }
    if (!figures.clearances) return {std::nullopt, {wording::noFiguresLine(language)}, std::nullopt};
    const manoeuvre::Clearances& c = *figures.clearances;
    const calc::Working& w = answer.working;
    NotesApart notes;
    notes.gap = gapNote(answer, figures, language, kerb);
    std::vector<std::string>& warnings = notes.warnings;
    if (c.firstArcHitsFrontCar) warnings.push_back(wording::firstArcWarning(c.minimumSafeDistance, language, kerb));
    warnings.push_back(wording::laneWidthLine(c.laneWidth, language));
    // A car that stays short of the kerb or just reaches it gets no line.
    if (c.rearOverKerb > 0) warnings.push_back(wording::overKerbLine(c.rearOverKerb, language));
    // Takes both the angle in tenths and the whole degrees the guide printed, so both must be set
    // once clearances exist.
    warnings.push_back(wording::exactAngleLine(*figures.angleInTenths, *w.turningDegrees, language));
    warnings.push_back(wording::asPrintedLine(*w.turningDegrees, c.asPrinted.kerbDistance, c.asPrinted.frontOverlap,
                                              language, kerb));
    notes.steering = wording::steeringLine(guideSteering(kerb), language);
    return notes;
}

std::vector<std::string> manoeuvreNotes(const Answer& answer, const ManoeuvreFigures& figures,
                                        wording::Language language) {
    // The strings are moved out of this local result; the list runs gap, warnings, steering,
    // leaving out whichever is absent, and is empty for a failed run.
    NotesApart apart = manoeuvreNotesApart(answer, figures, language, wording::Kerb::Right);
    std::vector<std::string> notes;
    if (apart.gap) notes.push_back(std::move(*apart.gap));
    for (std::string& warning : apart.warnings) notes.push_back(std::move(warning));
    if (apart.steering) notes.push_back(std::move(*apart.steering));
    return notes;
}

}  // namespace answer
