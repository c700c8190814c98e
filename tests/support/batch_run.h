#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/batch_calculator.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
#include "calc/working.h"
#include "outcome.h"
#include "parts_text.h"

namespace calc::testing {

// The working of a run as text: doubles by their bits, extended values by their
// decimal text and nearest double, "-" for what the run did not get to.
inline std::string workingText(const Working& w) {
    const auto number = [](const std::optional<double>& v) { return v ? doubleText(*v) : "-"; };
    const auto value = [](const std::optional<ExtendedValue>& v) {
        return v ? v->decimal.str() + "~" + doubleText(v->nearest) : "-";
    };
    const auto figure = [](const std::optional<std::int32_t>& v) { return v ? std::to_string(*v) : "-"; };
    const auto tag = [](const auto& v) { return v ? std::to_string(static_cast<int>(*v)) : "-"; };
    return number(w.rm) + " " + number(w.Lmin) + " " + number(w.alpha) + " " + value(w.X) + " " + value(w.XNarrowed) +
           " path " + tag(w.path) + " " + value(w.F) + " " + figure(w.minimumSpace) + " " + figure(w.startOffset) +
           " side " + tag(w.side) + " " + value(w.alphaDegrees) + " " + figure(w.turningDegrees);
}

// The figures of a run as text, as the working above writes them.
inline std::string figuresText(const Figures& f) {
    const auto figure = [](const std::optional<std::int32_t>& v) { return v ? std::to_string(*v) : "-"; };
    const auto tag = [](const auto& v) { return v ? std::to_string(static_cast<int>(*v)) : "-"; };
    return "path " + tag(f.path) + " " + figure(f.minimumSpace) + " " + figure(f.startOffset) + " side " +
           tag(f.side) + " " + figure(f.turningDegrees);
}
inline std::string figuresText(const Working& w) {
    return figuresText(figuresIn(w));
}

// What a run leaves: its lines and failure, and its working.
struct RunEnd {
    Outcome outcome;
    std::string working;
    friend bool operator==(const RunEnd&, const RunEnd&) = default;
};

inline std::string describe(const RunEnd& r) { return describe(r.outcome) + "\n  working: " + r.working; }

// A click's run, which throws: ComputeInstructions with its working.
inline RunEnd thrownRun(const ParkingInputs& in) {
    Working w;
    const Outcome outcome = outcomeOf([&](const LineSink& emit) { ComputeInstructions(in, emit, w); });
    return {outcome, workingText(w)};
}
inline RunEnd thrownRun(const InputTexts& t, std::string_view separator) {
    Working w;
    const Outcome outcome = outcomeOf([&](const LineSink& emit) {
        ComputeInstructions(ReadInputs(t[0], t[1], t[2], t[3], t[4], separator), emit, w);
    });
    return {outcome, workingText(w)};
}

// The failure told as an Outcome holds a thrown one: the exception's class and message.
inline void tell(const std::optional<Failed>& failed, Outcome& outcome) {
    if (!failed) return;
    outcome.failure = kindName(failed->kind);
    // The message as the exception holds it, before the error box's final period.
    const std::string shown = displayedMessage(*failed);
    outcome.message = shown.ends_with('.') ? shown.substr(0, shown.size() - 1) : shown;
}

// The same run by a batch's calculator, which tells its failure.
inline RunEnd toldRun(const BatchCalculator& calculator, const ParkingInputs& in) {
    RunEnd run;
    Working w;
    tell(calculator.guide(in, [&](std::string_view line) { run.outcome.lines.emplace_back(line); }, w), run.outcome);
    run.working = workingText(w);
    return run;
}
inline RunEnd toldRun(const BatchCalculator& calculator, const InputTexts& t, std::string_view separator) {
    ParkingInputs in;
    if (const std::optional<Failed> failed = calculator.read(t, separator, in)) {
        RunEnd run;
        tell(failed, run.outcome);
        run.working = workingText(Working{});
        return run;
    }
    return toldRun(calculator, in);
}

// The figures alone by the calculator, with its failure's class ("" for none).
inline std::string toldFigures(const BatchCalculator& calculator, const ParkingInputs& in) {
    Figures figures;
    const std::optional<Failed> failed = calculator.figures(in, figures);
    return figuresText(figures) + " " + (failed ? kindName(failed->kind) : "");
}
// The same from a click's throwing run.
inline std::string thrownFigures(const ParkingInputs& in) {
    Working w;
    std::string failure;
    try {
        ComputeInstructions(in, [](std::string_view) {}, w);
    } catch (const Exception& e) {
        failure = e.kind();
    }
    return figuresText(w) + " " + failure;
}

}  // namespace calc::testing
