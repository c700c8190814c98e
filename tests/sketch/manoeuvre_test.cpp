/*
 * Runs the parking calculation on fixed cars and holds the geometry built from it against the
 * calculation's own figures. A calc::Working is filled first and then handed, with the same
 * inputs, to manoeuvreOf, whose start, switch and end poses are compared in millimetres and
 * headings. The coordinates have x = 0 at the rear of the parked car in front and y = 0 on the
 * kerb line. A second group feeds in runs that break off or have impossible inputs and expects
 * NoDrawing with a fixed sentence.
 */
#include "manoeuvre.h"

#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/failures.h"

namespace sketch {
namespace {

// Far below a drawn millimetre, far above the rounding of a few double operations.
constexpr double kTolerance = 1e-6;

calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    calc::ComputeInstructions(in, [](std::string_view) {}, w);
    return w;
}

struct Car {
    const char* name;
    calc::ParkingInputs in;  // L, B, la, R, d
    calc::Side side;
};

class ManoeuvreGeometry : public testing::TestWithParam<Car> {};

TEST_P(ManoeuvreGeometry, EndsParallelInTheSpaceAtTheKerb) {
    const Car& car = GetParam();
    const calc::Working w = workingOf(car.in);
    // An optional side that the run did not reach equals neither value, so this assertion also
    // ends the test before Lmin and F are dereferenced below.
    ASSERT_EQ(w.side, car.side);
    const Manoeuvre m = manoeuvreOf(car.in, w);
    const double L = car.in.L, B = car.in.B, d = car.in.d, Lmin = *w.Lmin, F = w.F->nearest;

    // The start: parallel, side d beside the parked car, rear F - Lmin in front of its rear.
    const auto start = outline(m, m.start);
    EXPECT_EQ(m.start.heading, 0);
    EXPECT_NEAR(start[0].x, F - Lmin, kTolerance);
    EXPECT_NEAR(start[0].y, m.frontCar.roadSide + d, kTolerance);
    EXPECT_NEAR(start[2].x, F - Lmin + L, kTolerance);

    EXPECT_DOUBLE_EQ(m.switchPoint.heading, *w.alpha);

    // The end: parallel, its rear at the start of the space, its side on the kerb line.
    const auto end = outline(m, m.end);
    EXPECT_EQ(m.end.heading, 0);
    EXPECT_NEAR(end[0].x, -Lmin, kTolerance);
    EXPECT_NEAR(end[0].x, m.rearCar.front, kTolerance);
    EXPECT_NEAR(end[2].x, -Lmin + L, kTolerance);
    EXPECT_NEAR(end[0].y, m.rearCar.kerbSide, kTolerance);
    EXPECT_NEAR(end[1].y, B, kTolerance);

    // The sideways shift is one car width plus the distance: with_safety_distance moves 1800 + 500
    // = 2300 mm towards the kerb while going back by F.
    EXPECT_NEAR(m.start.axle.y - m.end.axle.y, B + d, kTolerance);
    EXPECT_NEAR(m.start.axle.x - m.end.axle.x, F, kTolerance);
    // The rear axle, whose middle follows the path, is L - la ahead of the rear.
    EXPECT_NEAR(m.end.axle.x - end[0].x, L - car.in.la, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, ManoeuvreGeometry,
    testing::Values(Car{"typical_car", {4500, 1800, 2700, 5500, 0}, calc::Side::Behind},
                    Car{"small_car", {4000, 1700, 2500, 5000, 0}, calc::Side::Behind},
                    Car{"long_car", {4800, 1850, 2850, 5900, 0}, calc::Side::Behind},
                    Car{"compact_car", {3600, 1600, 2300, 4800, 0}, calc::Side::Behind},
                    Car{"short_overhang_starts_ahead", {3000, 1700, 2500, 6500, 0}, calc::Side::Ahead},
                    Car{"wide_turn_starts_ahead", {4000, 1700, 2500, 12000, 0}, calc::Side::Ahead},
                    Car{"with_safety_distance", {4500, 1800, 2700, 5500, 500}, calc::Side::Behind},
                    Car{"ahead_with_safety_distance", {4000, 1700, 2500, 6500, 800}, calc::Side::Ahead}),
    [](const auto& p) { return std::string(p.param.name); });

struct NoDrawingCase {
    const char* name;
    calc::ParkingInputs in;
    std::string reason;
};

class WithoutDrawing : public testing::TestWithParam<NoDrawingCase> {};

TEST_P(WithoutDrawing, SaysWhy) {
    const NoDrawingCase& c = GetParam();
    // The working lives outside the try block, so what the run filled in before throwing is still
    // there for manoeuvreOf.
    calc::Working w;
    try {
        calc::ComputeInstructions(c.in, [](std::string_view) {}, w);
    } catch (const calc::Exception&) {
    }
    try {
        manoeuvreOf(c.in, w);
        ADD_FAILURE() << "drew one";
    } catch (const NoDrawing& e) {
        EXPECT_EQ(e.what(), c.reason);
    }
}

const std::string kImpossible = "Keine Zeichnung, denn die Eingaben können keinem Auto entsprechen.";
const std::string kUnfinished = "Keine Zeichnung, denn die Berechnung ist nicht zu Ende gekommen.";

// R = -5500 cannot belong to a car and gives the first sentence, whereas R = 2600 is merely
// shorter than la = 2700, so the calculation fails on its way, which gives the second.
INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutDrawing,
    testing::Values(NoDrawingCase{"error_line_alone", {4500, 1800, 2700, -5500, 500}, kImpossible},
                    NoDrawingCase{"error_line_and_turning", {4500, -1000, -2000, -2000, 2000}, kImpossible},
                    NoDrawingCase{"failure_before_any_line", {4500, 1800, 2700, 2600, 500}, kUnfinished},
                    NoDrawingCase{"failure_after_two_lines", {4500, 1800, 2700, 2e9, 2e9}, kUnfinished}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sketch
