/*
 * Checks that manoeuvreSvg refuses a run it cannot draw by throwing NoDrawing with the expected
 * German sentence. Each case first runs the calculation, ignoring its failure, and then passes on
 * the inputs with the possibly half-filled working.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "sketch/svg.h"

namespace sketch {
namespace {

struct NoDrawingCase {
    const char* name;
    calc::ParkingInputs in;
    std::string reason;
};

class WithoutDrawing : public testing::TestWithParam<NoDrawingCase> {};

TEST_P(WithoutDrawing, SaysWhyInGerman) {
    const NoDrawingCase& c = GetParam();
    calc::Working w;
    try {
        calc::ComputeInstructions(c.in, [](std::string_view) {}, w);
    } catch (const calc::Exception&) {
    }
    try {
        // No DrawingOptions are passed here, and a drawing returned instead of an exception goes
        // on to ADD_FAILURE and fails the case.
        manoeuvreSvg(c.in, w);
        ADD_FAILURE() << "drew one";
    } catch (const NoDrawing& e) {
        EXPECT_EQ(e.what(), c.reason);
    }
}

const std::string kImpossible = "Keine Zeichnung, denn die Eingaben können keinem Auto entsprechen.";
const std::string kUnfinished = "Keine Zeichnung, denn die Berechnung ist nicht zu Ende gekommen.";

INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutDrawing,
    testing::Values(NoDrawingCase{"error_line_alone", {4500, 1800, 2700, -5500, 500}, kImpossible},
                    NoDrawingCase{"failure_before_any_line", {4500, 1800, 2700, 2600, 500}, kUnfinished}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sketch
