/*
 * Checks the parking manoeuvre against the figures of the calculation it is drawn from. Inputs go
 * through ComputeInstructions, which fills a Working; manoeuvreOf turns both into a Manoeuvre, and
 * poseAt, outline and frontWheels are then asked about that. One parameterised suite runs a list
 * of cars through the geometry, the path by distance, the steering and the mirror image on the
 * left; a second hands over workings that give no manoeuvre and checks the reason. Comparisons are
 * exact where a value should be passed through or mirrored, and within a tolerance where it is
 * computed by another route.
 */
#include "manoeuvre/manoeuvre.h"
#include "manoeuvre/steering.h"

#include <cmath>
#include <utility>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/failures.h"

namespace manoeuvre {
namespace {

// Far below a drawn millimetre, far above the rounding of a few double operations.
constexpr double kTolerance = 1e-6;

// The instruction lines go to a callback that drops them, since only the working filled by
// reference matters here. An exception from the calculation leaves this helper and fails the test,
// so it suits only inputs that calculate to the end.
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

// Empty on purpose: the fixture only carries the Car, and each TEST_P below runs once for every
// car in the list further down.
class ManoeuvreGeometry : public testing::TestWithParam<Car> {};

TEST_P(ManoeuvreGeometry, EndsParallelInTheSpaceAtTheKerb) {
    const Car& car = GetParam();
    const calc::Working w = workingOf(car.in);
    // ASSERT rather than EXPECT: with the wrong side the test ends here, before the optional
    // results are dereferenced. It also proves that a car listed as starting ahead really does so.
    ASSERT_EQ(w.side, car.side);
    const Manoeuvre m = manoeuvreOf(car.in, w);
    const double L = car.in.L, B = car.in.B, d = car.in.d, Lmin = *w.Lmin, F = w.F->nearest;

    // The start: parallel, side d beside the parked car, rear F - Lmin in front of its rear.
    const auto start = outline(m, m.start);
    EXPECT_EQ(m.start.heading, 0);
    // Corner 0 is the rear on the kerb side, corner 1 the rear on the road side and corner 2 is at
    // the front. The checks depend on that order.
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

    // The two arcs together move the car sideways by its own width plus the side distance, as
    // with_safety_distance shows: 1800 + 500 = 2300.
    EXPECT_NEAR(m.start.axle.y - m.end.axle.y, B + d, kTolerance);
    EXPECT_NEAR(m.start.axle.x - m.end.axle.x, F, kTolerance);
    // The rear axle, whose middle follows the path, is L - la ahead of the rear.
    EXPECT_NEAR(m.end.axle.x - end[0].x, L - car.in.la, kTolerance);
}

// Compares with EXPECT_EQ, not a tolerance, so the poses must agree to the last bit. Negative zero
// equals zero here, which lets a mirrored heading of 0 pass.
void expectSamePose(const Pose& actual, const Pose& expected, const char* what) {
    EXPECT_EQ(actual.axle.x, expected.axle.x) << what;
    EXPECT_EQ(actual.axle.y, expected.axle.y) << what;
    EXPECT_EQ(actual.heading, expected.heading) << what;
}

TEST_P(ManoeuvreGeometry, PhasesEndExactlyAtTheDrawnPoses) {
    const Car& car = GetParam();
    const calc::Working w = workingOf(car.in);
    const Manoeuvre m = manoeuvreOf(car.in, w);
    expectSamePose(poseAt(m, m.phaseEnds[0]), m.start, "end of the straight run: pose 1");
    expectSamePose(poseAt(m, m.phaseEnds[1]), m.switchPoint, "end of full lock: pose 2");
    expectSamePose(poseAt(m, m.phaseEnds[2]), m.end, "end of counter-steering: pose 3");
    // Distances outside the path are held at its ends, so a caller may overshoot in either
    // direction and still get a drawn pose.
    expectSamePose(poseAt(m, 1e300), m.end, "beyond the end");
    expectSamePose(poseAt(m, -1), m.arrival, "before the arrival");
    EXPECT_EQ(m.switchPoint.heading, *w.alpha);
    EXPECT_EQ(m.end.heading, 0);

    // The straight run is one car length; each arc turns by alpha on the radius rm.
    EXPECT_EQ(m.phaseEnds[0], car.in.L);
    // phaseEnds holds running totals from the arrival, so the length of an arc is the difference
    // of two neighbours.
    EXPECT_NEAR(m.phaseEnds[1] - m.phaseEnds[0], *w.rm * *w.alpha, kTolerance);
    EXPECT_NEAR(m.phaseEnds[2] - m.phaseEnds[1], *w.rm * *w.alpha, kTolerance);

    // The path is continuous, and its length is the distance: a step of s moves the
    // rear axle's middle by as much, on the straight and on both arcs (but not across
    // the start, where the car stops and reverses).
    const double step = m.phaseEnds[2] / 1000;
    for (double s = 0; s + step <= m.phaseEnds[2]; s += step) {
        // The step that straddles the start is left out: the car goes forward and then back within
        // it, so its two ends lie closer together than the distance driven.
        if (s < m.phaseEnds[0] && s + step > m.phaseEnds[0]) continue;
        const Pose a = poseAt(m, s), b = poseAt(m, s + step);
        // The straight line between two poses on an arc is shorter than the arc by about (step /
        // radius)² / 24 of its length. The allowance of 1e-4 of the step leaves room for that.
        EXPECT_NEAR(std::hypot(b.axle.x - a.axle.x, b.axle.y - a.axle.y), step, step * 1e-4) << "at " << s;
    }
    // At phaseEnds[1] itself the pose has to equal switchPoint, so a jump between the arcs would
    // show only from the next double onwards.
    const Pose justAfter = poseAt(m, std::nextafter(m.phaseEnds[1], INFINITY));
    EXPECT_NEAR(justAfter.axle.x, m.switchPoint.axle.x, kTolerance);
    EXPECT_NEAR(justAfter.axle.y, m.switchPoint.axle.y, kTolerance);
}

TEST_P(ManoeuvreGeometry, SteersTowardsEachArcsCentre) {
    const Car& car = GetParam();
    const Manoeuvre m = manoeuvreOf(car.in, workingOf(car.in));
    const FrontWheels straight = frontWheels(m, Phase::Straight);
    EXPECT_EQ(straight.kerbSide, 0);
    EXPECT_EQ(straight.roadSide, 0);
    // The outer front wheel runs on R round the centre, the inner one on the smaller circle.
    const double la = car.in.la, rm = m.radius, half = car.in.B / 2;
    const FrontWheels lock = frontWheels(m, Phase::FullLock), counter = frontWheels(m, Phase::CounterLock);
    // Negative angles steer right, hence the minus sign. For the typical car the sine is 2700 /
    // 5500 = 0.491, an outer wheel angle of about 29.4 degrees.
    EXPECT_NEAR(la / std::sin(-lock.roadSide), car.in.R, 1e-6 * car.in.R);
    EXPECT_NEAR(lock.kerbSide, -std::atan(la / (rm - half)), kTolerance);
    // On the second arc the centre lies on the other side, so the kerb-side wheel becomes the
    // outer one: the two angles change places as well as sign.
    EXPECT_EQ(counter.kerbSide, -lock.roadSide);
    EXPECT_EQ(counter.roadSide, -lock.kerbSide);
}

TEST_P(ManoeuvreGeometry, OnTheLeftIsTheMirrorImage) {
    const Car& car = GetParam();
    const calc::Working w = workingOf(car.in);
    const Manoeuvre right = manoeuvreOf(car.in, w, Kerb::Right);
    const Manoeuvre left = manoeuvreOf(car.in, w, Kerb::Left);
    EXPECT_EQ(left.kerb, Kerb::Left);
    // Sizes, positions along the road and the amount of the turn stay the same on either side;
    // only values across the road and headings change sign.
    for (const auto& [r, l] : {std::pair{right.length, left.length}, {right.width, left.width},
                                {right.wheelbase, left.wheelbase}, {right.rearOverhang, left.rearOverhang},
                                {right.gap, left.gap}, {right.radius, left.radius}, {right.alpha, left.alpha},
                                {right.travel, left.travel}, {right.spaceStart, left.spaceStart}}) {
        EXPECT_EQ(l, r);
    }
    EXPECT_EQ(left.phaseEnds, right.phaseEnds);
    for (const auto& [r, l] : {std::pair{right.frontCar, left.frontCar}, {right.rearCar, left.rearCar}}) {
        EXPECT_EQ(l.rear, r.rear);
        EXPECT_EQ(l.front, r.front);
        EXPECT_EQ(l.kerbSide, -r.kerbSide);
        EXPECT_EQ(l.roadSide, -r.roadSide);
    }
    // Mirroring across the road's direction reverses the sense of rotation, so the heading is
    // negated together with y.
    const auto flipped = [](const Pose& p) { return Pose{{p.axle.x, -p.axle.y}, -p.heading}; };
    expectSamePose(left.arrival, flipped(right.arrival), "arrival");
    expectSamePose(left.start, flipped(right.start), "pose 1");
    expectSamePose(left.switchPoint, flipped(right.switchPoint), "pose 2");
    expectSamePose(left.end, flipped(right.end), "pose 3");
    for (int i = 0; i <= 100; ++i) {
        const double s = right.phaseEnds[2] * i / 100;
        expectSamePose(poseAt(left, s), flipped(poseAt(right, s)), "along the path");
        const auto r = outline(right, poseAt(right, s)), l = outline(left, poseAt(left, s));
        // Corners are numbered by kerb side and road side, not by left and right, so the same
        // index is the mirrored corner on both sides.
        for (std::size_t corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(l[corner].x, r[corner].x);
            EXPECT_EQ(l[corner].y, -r[corner].y);
        }
    }
    for (const Phase phase : {Phase::Straight, Phase::FullLock, Phase::CounterLock}) {
        EXPECT_EQ(frontWheels(left, phase).kerbSide, -frontWheels(right, phase).kerbSide);
        EXPECT_EQ(frontWheels(left, phase).roadSide, -frontWheels(right, phase).roadSide);
    }
}

// The parameters cover both starting sides, each with and without a side distance. The names end
// up in the test names, so gtest needs them unique and made of letters, digits and underscores.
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

// Covers each phase on both sides of the road: changing the kerb swaps left and right and leaves
// the straight run alone.
TEST(Steering, TurnsTowardsTheKerbFirstThenAway) {
    struct Case {
        Phase phase;
        Kerb kerb;
        Direction direction;
    };
    for (const Case& c : {Case{Phase::Straight, Kerb::Right, Direction::Straight},
                          Case{Phase::FullLock, Kerb::Right, Direction::Right},
                          Case{Phase::CounterLock, Kerb::Right, Direction::Left},
                          Case{Phase::Straight, Kerb::Left, Direction::Straight},
                          Case{Phase::FullLock, Kerb::Left, Direction::Left},
                          Case{Phase::CounterLock, Kerb::Left, Direction::Right}}) {
        EXPECT_EQ(steeringOf(c.phase, c.kerb), c.direction)
            << static_cast<int>(c.phase) << " " << static_cast<int>(c.kerb);
    }
}

// The compact car's poses bit for bit on every build: the cross and WebAssembly builds
// run this test too.
TEST(ManoeuvreBits, AreTheSameOnEveryBuild) {
    const calc::ParkingInputs in{4280, 1790, 2630, 5450, 500};
    const Manoeuvre m = manoeuvreOf(in, workingOf(in));
    // Hexadecimal literals give a double exactly, so even a reordered sum in the geometry can fail
    // these checks through its different rounding.
    EXPECT_EQ(m.secondCentre.x, -0x1.1d0e26923b325p+12);
    EXPECT_EQ(m.secondCentre.y, 0x1.2a56d2b527835p+12);
    EXPECT_EQ(m.switchPoint.axle.x, -0x1.c45ab44665328p+10);
    EXPECT_EQ(m.switchPoint.axle.y, 0x1.fdffffffff418p+10);
    // Lies a hair under 1790 / 2 = 895, half the car's width: the accumulated rounding is part of
    // the expected value.
    EXPECT_EQ(m.end.axle.y, 0x1.bf7ffffffd06p+9);
    // This distance falls inside the full-lock arc, away from the drawn poses; the heading there
    // is 1234.5 / radius.
    const Pose p = poseAt(m, m.phaseEnds[0] + 1234.5);
    EXPECT_EQ(p.axle.x, -0x1.0fb5c2865ba98p+8);
    EXPECT_EQ(p.axle.y, 0x1.75c5db2a2227bp+11);
    EXPECT_EQ(p.heading, 0x1.45f0392377edcp-2);
    const auto corners = outline(m, p);
    EXPECT_EQ(corners[2].x, 0x1.e685d19ab16f6p+10);
    EXPECT_EQ(corners[2].y, 0x1.2374a0402bc7fp+12);
}

struct NoManoeuvreCase {
    const char* name;
    calc::ParkingInputs in;
    NoManoeuvre::Reason reason;
};

class WithoutManoeuvre : public testing::TestWithParam<NoManoeuvreCase> {};

TEST_P(WithoutManoeuvre, SaysWhy) {
    const NoManoeuvreCase& c = GetParam();
    calc::Working w;
    // A calculation that fails part way leaves in w what it had set by then, and that state is
    // what manoeuvreOf must judge. workingOf would lose it, because the exception leaves before
    // the return.
    try {
        calc::ComputeInstructions(c.in, [](std::string_view) {}, w);
    } catch (const calc::Exception&) {
    }
    try {
        manoeuvreOf(c.in, w);
        // Without this line a manoeuvre returned for such inputs would let the test pass
        // unnoticed.
        ADD_FAILURE() << "made one";
    } catch (const NoManoeuvre& e) {
        EXPECT_EQ(e.reason(), c.reason);
    }
}

constexpr auto kNotACar = NoManoeuvre::Reason::NotACar;
constexpr auto kUnfinished = NoManoeuvre::Reason::Unfinished;

// A negative measure gives NotACar. In failure_before_any_line the measures are positive, but R is
// shorter than la: 2700 / 2600 is above 1, which no wheel angle has as its sine, so the reason is
// Unfinished.
INSTANTIATE_TEST_SUITE_P(
    Runs, WithoutManoeuvre,
    testing::Values(NoManoeuvreCase{"error_line_alone", {4500, 1800, 2700, -5500, 500}, kNotACar},
                    NoManoeuvreCase{"error_line_and_turning", {4500, -1000, -2000, -2000, 2000}, kNotACar},
                    NoManoeuvreCase{"failure_before_any_line", {4500, 1800, 2700, 2600, 500}, kUnfinished},
                    NoManoeuvreCase{"failure_after_two_lines", {4500, 1800, 2700, 2e9, 2e9}, kUnfinished}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace manoeuvre
