/*
 * Gathers the manoeuvre's figures for an answer by asking the manoeuvre model, and names its
 * results for the data formats. The overloads taking an Answer end in the one taking inputs and
 * working, then add the angle, which that one leaves unset.
 */
#include "answer/manoeuvre_figures.h"

namespace answer {

ManoeuvreFigures manoeuvreFigures(const Answer& answer) { return manoeuvreFigures(answer, answer.gap); }

ManoeuvreFigures manoeuvreFigures(const Answer& answer, const std::optional<Gap>& gap) {
    ManoeuvreFigures figures = manoeuvreFigures(answer.inputs ? &*answer.inputs : nullptr, answer.working, gap);
    // Needs only the working, so it is asked for even when there are no inputs.
    figures.angleInTenths = manoeuvre::angleInTenths(answer.working);
    return figures;
}

ManoeuvreFigures manoeuvreFigures(const calc::ParkingInputs* inputs, const calc::Working& working,
                                  const std::optional<Gap>& gap) {
    ManoeuvreFigures figures;
    // Without inputs the defaults stand: coverage NoManoeuvre and no figures.
    if (!inputs) return figures;
    figures.coverage = manoeuvre::coverageOf(*inputs, working);
    figures.clearances = manoeuvre::clearancesOf(*inputs, working);
    // A gap that could not be read is treated like none, as its length means nothing.
    if (gap && !gap->failure) figures.gapFit = manoeuvre::gapFitOf(*inputs, working, gap->length);
    return figures;
}

const char* coverageToken(manoeuvre::Coverage coverage) {
    switch (coverage) {
        case manoeuvre::Coverage::Covered: return "covered";
        case manoeuvre::Coverage::NoCarBody: return "noCarBody";
        case manoeuvre::Coverage::NoTurn: return "noTurn";
        case manoeuvre::Coverage::BeyondQuarterTurn: return "beyondQuarterTurn";
        case manoeuvre::Coverage::NoManoeuvre: break;
    }
    // Reached by NoManoeuvre, and a fallback for a value outside the enumeration.
    return "noManoeuvre";
}

const char* verdictToken(manoeuvre::Verdict verdict) {
    switch (verdict) {
        case manoeuvre::Verdict::TooTight: return "tooTight";
        case manoeuvre::Verdict::Impossible: return "impossible";
        case manoeuvre::Verdict::Fits: break;
    }
    return "fits";
}

}  // namespace answer
