#include "manoeuvre/gap.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "manoeuvre/manoeuvre.h"
#include "swept_poses.h"

namespace manoeuvre {
namespace {

calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    calc::ComputeInstructions(in, [](std::string_view) {}, w);
    return w;
}

const calc::ParkingInputs kCompact{4280, 1790, 2630, 5450, 500};  // its exact minimum 6210.88

GapFit fitOf(const calc::ParkingInputs& in, double gap) { return *gapFitOf(in, workingOf(in), gap); }

// For gaps from long down to none, the moves out of it and, in a gap of at least the
// minimum, the gaps at the end, the way to the middle and the stops that fit, for the
// compact car (Lmin 6210.88, F - Lmin -707.95).
struct FitCase {
    const char* name;
    double gap;
    Moves moves;
    std::optional<InOneMove> inOneMove;
};

class FitInAGap : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInAGap, TakesTheseMovesAndLeavesThis) {
    const GapFit fit = fitOf(kCompact, GetParam().gap);
    EXPECT_EQ(fit.moves, GetParam().moves);
    EXPECT_EQ(fit.inOneMove, GetParam().inOneMove);
}

INSTANTIATE_TEST_SUITE_P(
    Compact, FitInAGap,
    ::testing::Values(
        FitCase{"long", 12000, {Verdict::Fits, 1}, {{5789, 1930, -1929, {{-6497, -708, -3603, 2895, 2894}}}}},
        FitCase{"seven_metres", 7000, {Verdict::Fits, 1}, {{789, 1930, 571, {{-1497, -708, -1103, 395, 394}}}}},
        FitCase{"a_millimetre_more", 6211.9, {Verdict::Fits, 1}, {{1, 1930, 965, {{-709, -708, -708, 0, 0}}}}},
        // The minimum's shortest decimal, a hair below the double: leaving takes one move,
        // but the guide's manoeuvre needs the minimum, so forward and back once.
        FitCase{"a_hair_below_the_minimum", 6210.884416800724, {Verdict::Fits, 3}, std::nullopt},
        FitCase{"the_printed_minimum", 6210, {Verdict::Fits, 3}, std::nullopt},
        FitCase{"a_metre_short", 5210, {Verdict::Fits, 5}, std::nullopt},
        FitCase{"short", 5000, {Verdict::Fits, 7}, std::nullopt},
        FitCase{"shorter", 4800, {Verdict::Fits, 11}, std::nullopt},
        FitCase{"too_tight", 4500, {Verdict::TooTight, 0}, std::nullopt},
        FitCase{"a_hair_longer_than_the_car", 4280.5, {Verdict::TooTight, 0}, std::nullopt},
        FitCase{"as_long_as_the_car", 4280, {Verdict::Impossible, 0}, std::nullopt},
        FitCase{"shorter_than_the_car", 3000, {Verdict::Impossible, 0}, std::nullopt},
        FitCase{"none", 0, {Verdict::Impossible, 0}, std::nullopt},
        FitCase{"negative", -5000, {Verdict::Impossible, 0}, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// The moves against the same moves taken in steps of 10^-5 radians, outlines
// against the parked cars, for gaps a few millimetres either side of the changes to 3
// and to 5 moves (closer, the steps' own error could decide), and for a gap a fifth of
// the way from the car's length to the minimum, which takes many.
struct Car {
    const char* name;
    calc::ParkingInputs in;
};

class AgainstSteppedMoves : public ::testing::TestWithParam<Car> {};

TEST_P(AgainstSteppedMoves, CountTheSame) {
    const calc::ParkingInputs& in = GetParam().in;
    const calc::Working w = workingOf(in);
    const Manoeuvre m = manoeuvreOf(in, w);
    const GapFit fit = *gapFitOf(in, w, 0);
    const auto three = static_cast<double>(fit.gapForMoves[1]), five = static_cast<double>(fit.gapForMoves[2]);
    for (const double gap : {three - 5, three + 4, five - 5, five + 4, in.L + (*w.Lmin - in.L) / 5}) {
        const Moves moves = gapFitOf(in, w, gap)->moves;
        const std::optional<int> stepped = testing::steppedExitMoves(m, gap, 1e-5);
        EXPECT_EQ(moves, (stepped ? Moves{Verdict::Fits, *stepped} : Moves{Verdict::TooTight, 0})) << gap;
    }
}

const Car kCars[] = {
    {"city", {3600, 1641, 2420, 4900, 500}},
    {"compact", {4280, 1790, 2630, 5450, 500}},
    {"van", {5300, 2050, 3250, 6300, 500}},
    {"starts_ahead", {3000, 1700, 2500, 6500, 0}},
    {"wide_turn", {4000, 1700, 2500, 12000, 800}},
    // The rear axle behind the rear: the parked cars' corners come up against its edges.
    {"wheelbase_beyond_length", {2613.2, 1505.8, 2998.6, 6237.088, 218.2}},
};

INSTANTIATE_TEST_SUITE_P(Cars, AgainstSteppedMoves, ::testing::ValuesIn(kCars),
                         [](const auto& p) { return std::string(p.param.name); });

// The shortest gaps for 1, 3 and 5 moves: each fits in as many, a millimetre less does not.
class GapForMoves : public ::testing::TestWithParam<Car> {};

TEST_P(GapForMoves, IsTheShortestThatFits) {
    const calc::ParkingInputs& in = GetParam().in;
    const calc::Working w = workingOf(in);
    const GapFit fit = *gapFitOf(in, w, 0);
    EXPECT_EQ(fit.gapForMoves[0], static_cast<std::int64_t>(std::ceil(*w.Lmin)));
    for (const std::size_t i : {0u, 1u, 2u}) {
        const double shortest = static_cast<double>(fit.gapForMoves[i]);
        const int most = 2 * static_cast<int>(i) + 1;
        const Moves moves = gapFitOf(in, w, shortest)->moves, less = gapFitOf(in, w, shortest - 1)->moves;
        EXPECT_EQ(moves.verdict, Verdict::Fits) << shortest;
        EXPECT_LE(moves.count, most) << shortest;
        EXPECT_TRUE(less.verdict != Verdict::Fits || less.count > most) << shortest - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, GapForMoves, ::testing::ValuesIn(kCars),
                         [](const auto& p) { return std::string(p.param.name); });

// The typical cars' shortest gaps for 1, 3 and 5 moves.
struct Shortest {
    const char* name;
    calc::ParkingInputs in;
    std::array<std::int64_t, 3> gaps;
};

class TypicalGaps : public ::testing::TestWithParam<Shortest> {};

TEST_P(TypicalGaps, AreThese) {
    EXPECT_EQ(fitOf(GetParam().in, 0).gapForMoves, GetParam().gaps);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, TypicalGaps,
    ::testing::Values(Shortest{"city", {3600, 1641, 2420, 4900, 500}, {5321, 4532, 4270}},
                      Shortest{"compact", {4280, 1790, 2630, 5450, 500}, {6211, 5334, 5013}},
                      Shortest{"mid_size", {4690, 1830, 2820, 5700, 500}, {6638, 5751, 5418}},
                      Shortest{"large_saloon", {5170, 1900, 3100, 6100, 500}, {7166, 6255, 5906}},
                      Shortest{"van", {5300, 2050, 3250, 6300, 500}, {7388, 6424, 6081}}),
    [](const auto& p) { return std::string(p.param.name); });

// The exact minimum in tenths, rounded up, where the guide cuts it to whole millimetres
// (typical 6415.189, compact 6210.884, van 7387.383).
TEST(MinimumInTenths, RoundsTheExactMinimumUp) {
    for (const auto& [name, in, tenths] : std::vector<std::tuple<const char*, calc::ParkingInputs, std::int64_t>>{
             {"typical", {4500, 1800, 2700, 5500, 500}, 64152},
             {"compact", {4280, 1790, 2630, 5450, 500}, 62109},
             {"van", {5300, 2050, 3250, 6300, 500}, 73874},
         }) {
        const calc::Working w = workingOf(in);
        EXPECT_EQ(fitOf(in, 7000).minimumInTenths, tenths) << name << ", Lmin " << *w.Lmin;
    }
}

TEST(InAGapOfTheMinimumOrMore, AtTheExactMinimumEndsAtTheRearCar) {
    const calc::Working w = workingOf(kCompact);
    EXPECT_EQ(gapFitOf(kCompact, w, *w.Lmin)->inOneMove, (InOneMove{0, 1930, 965, {{-708, -708, -708, 0, 0}}}));
}

TEST(InAGapOfTheMinimumOrMore, IsNothingBelowIt) {
    EXPECT_FALSE(fitOf(kCompact, 6210).inOneMove);
}

// The stops at either end of the window, with the outlines moved there: they touch the
// front car and the rear car.
TEST(StartWindow, EndsWhereTheOutlinesTouchAParkedCar) {
    const calc::ParkingInputs in{4280, 1790, 2630, 5450, 0};  // whose first arc comes down on the front car
    const calc::Working w = workingOf(in);
    const Manoeuvre m = manoeuvreOf(in, w);
    constexpr double kGap = 8000;
    const StartWindow window = *gapFitOf(in, w, kGap)->inOneMove->startWindow;
    std::vector<testing::Polygon> outlines = testing::fullLockOutlines(m, 100000);
    for (const auto& outline : testing::counterLockOutlines(m, 100000)) outlines.push_back(outline);
    const auto reach = *testing::reachWithinBand(outlines, m.width, 1e-6);
    const double stop = m.start.axle.x - m.rearOverhang;
    // Moved to the foremost stop its foremost point is at the front car's rear; to the
    // rearmost, its rearmost at the rear car's front.
    EXPECT_NEAR(reach.foremost + (static_cast<double>(window.foremost) - stop), 0, 0.6);
    EXPECT_NEAR(reach.rearmost + (static_cast<double>(window.rearmost) - stop), -kGap, 0.6);
    EXPECT_LT(window.foremost, -708);  // behind the guide's stop, which comes down on the front car
}

TEST(StartWindow, IsNothingWhereNoStopFits) {
    // The first arc reaches 395 mm into the front car; a gap 100 mm above the minimum is too little.
    const calc::ParkingInputs in{4500, 1800, 2700, 5500, 0};
    EXPECT_EQ(fitOf(in, 6515.2).inOneMove->startWindow, std::nullopt);
}

TEST(UnusableGap, IsRefused) {
    const calc::Working w = workingOf(kCompact);
    for (const double gap : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 0x1p53, -0x1p53}) {
        EXPECT_THROW(gapFitOf(kCompact, w, gap), UnusableGap) << gap;
    }
    EXPECT_TRUE(gapFitOf(kCompact, w, 0x1p53 - 1));
}

}  // namespace
}  // namespace manoeuvre
