#include "answer/manoeuvre_notes.h"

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
    switch (fit.moves.verdict) {
        case manoeuvre::Verdict::Fits:
            gap.verdict = fit.inOneMove ? wording::GapVerdict::OneMove : wording::GapVerdict::Moves;
            break;
        case manoeuvre::Verdict::TooTight: gap.verdict = wording::GapVerdict::TooTight; break;
        case manoeuvre::Verdict::Impossible: gap.verdict = wording::GapVerdict::Impossible; break;
    }
    if (fit.inOneMove && fit.inOneMove->startWindow) {
        const manoeuvre::StartWindow& window = *fit.inOneMove->startWindow;
        gap.stop = wording::Stop{window.middle, window.frontMargin, window.rearMargin};
    }
    return gap;
}

}  // namespace

std::vector<std::string> manoeuvreNotes(const Answer& answer, const ManoeuvreFigures& figures,
                                        wording::Language language, wording::Kerb kerb) {
    if (answer.failure || !answer.inputs) return {};
    if (figures.coverage == manoeuvre::Coverage::BeyondQuarterTurn) {
        return {wording::beyondQuarterTurnLine(*figures.angleInTenths, language)};
    }
    if (!figures.clearances) return {wording::noFiguresLine(language)};
    const manoeuvre::Clearances& c = *figures.clearances;
    const calc::Working& w = answer.working;
    std::vector<std::string> notes;
    if (figures.gapFit) notes.push_back(wording::gapLine(gapFiguresOf(*figures.gapFit, *w.minimumSpace), language, kerb));
    if (c.firstArcHitsFrontCar) notes.push_back(wording::firstArcWarning(c.minimumSafeDistance, language, kerb));
    notes.push_back(wording::laneWidthLine(c.laneWidth, language));
    if (c.rearOverKerb > 0) notes.push_back(wording::overKerbLine(c.rearOverKerb, language));
    notes.push_back(wording::exactAngleLine(*figures.angleInTenths, *w.turningDegrees, language));
    notes.push_back(wording::asPrintedLine(*w.turningDegrees, c.asPrinted.kerbDistance, c.asPrinted.frontOverlap,
                                           language, kerb));
    using manoeuvre::Phase;
    notes.push_back(wording::steeringLine({manoeuvre::steeringOf(Phase::Straight, kerb),
                                           manoeuvre::steeringOf(Phase::FullLock, kerb),
                                           manoeuvre::steeringOf(Phase::CounterLock, kerb)},
                                          language));
    return notes;
}

}  // namespace answer
