#include "manoeuvre/clearances.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "manoeuvre/gap.h"
#include "manoeuvre/manoeuvre.h"
#include "swept_poses.h"
#include "with_turn.h"

namespace manoeuvre {
namespace {

using testing::Polygon;

// Outlines per arc: between two of them no point of the body moves further than the
// arc's radius times alpha / kSteps, a few hundredths of a millimetre.
constexpr int kSteps = 100000;

calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    try {
        calc::ComputeInstructions(in, [](std::string_view) {}, w);
    } catch (const calc::Exception&) {
    }
    return w;
}

calc::ParkingInputs withSafetyDistance(calc::ParkingInputs in, double d) {
    in.d = d;
    return in;
}

// Runs and their manoeuvre's figures: L, B, la, R, d, then the coverage and, for the
// covered ones, the lane width, the rear over the kerb, whether the first arc hits the
// front car, the smallest safe distance, and as printed the end's distance from the
// kerb and the overlap with the front car. Without figures: on another path, failed,
// not turning, or turning by more than a quarter turn (98.8° here, with no single move
// that parks the car), and then no gap's fit either.
struct RunCase {
    const char* name;
    calc::ParkingInputs in;
    Coverage coverage;
    std::optional<Clearances> expected;
};

class Runs : public ::testing::TestWithParam<RunCase> {};

TEST_P(Runs, HaveTheseFiguresOrSayWhyNone) {
    const RunCase& c = GetParam();
    const calc::Working w = workingOf(c.in);
    EXPECT_EQ(coverageOf(c.in, w), c.coverage);
    EXPECT_EQ(clearancesOf(c.in, w), c.expected);
    EXPECT_EQ(gapFitOf(c.in, w, 7000).has_value(), c.expected.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cars, Runs,
    ::testing::Values(
        RunCase{"city", {3600, 1641, 2420, 4900, 500}, Coverage::Covered, Clearances{2781, 161, false, 23, {40, 13}}},
        RunCase{"compact", {4280, 1790, 2630, 5450, 500}, Coverage::Covered, Clearances{2967, 278, false, 32, {18, 7}}},
        RunCase{"mid_size", {4690, 1830, 2820, 5700, 500}, Coverage::Covered, Clearances{3077, 342, false, 24, {63, 23}}},
        RunCase{"large_saloon", {5170, 1900, 3100, 6100, 500}, Coverage::Covered, Clearances{3247, 394, false, 16, {87, 34}}},
        RunCase{"van", {5300, 2050, 3250, 6300, 500}, Coverage::Covered, Clearances{3454, 377, false, 14, {95, 37}}},
        RunCase{"compact_without_distance", {4280, 1790, 2630, 5450, 0}, Coverage::Covered, Clearances{2467, 278, true, 32, {61, 35}}},
        RunCase{"starts_ahead", {3000, 1700, 2500, 6500, 0}, Coverage::Covered, Clearances{2200, 21, true, 107, {38, 25}}},
        RunCase{"wheelbase_beyond_length", {3000, 1700, 3200, 6000, 300}, Coverage::Covered, Clearances{2925, 0, false, 0, {22, 12}}},
        RunCase{"nearly_a_quarter_turn", {4280, 1790, 2630, 5450, 5900}, Coverage::Covered, Clearances{8367, 278, false, 32, {68, 0}}},
        RunCase{"impossible_car", {4500, 1800, 2700, 2600, 500}, Coverage::NoManoeuvre, std::nullopt},
        RunCase{"half_width_beyond_radius", {4500, 12000, 2700, 5500, 500}, Coverage::NoManoeuvre, std::nullopt},
        RunCase{"failed", {4500, 1800, 2700, 2e9, 2e9}, Coverage::NoManoeuvre, std::nullopt},
        RunCase{"no_turn", {4500, 1800, 2700, 5500, -1800}, Coverage::NoTurn, std::nullopt},
        RunCase{"no_length", {0, 1700, 1700, 1700, -2000}, Coverage::NoCarBody, std::nullopt},
        RunCase{"negative_length", {-2000, 1700, 1700, 1700, -2000}, Coverage::NoCarBody, std::nullopt},
        RunCase{"hair_wide", {3798, 3.4e-37, 0, 3593.85, 570}, Coverage::NoCarBody, std::nullopt},
        RunCase{"radius_of_a_continent", {4500, 1418, 2700, 2e14, 500}, Coverage::NoCarBody, std::nullopt},
        RunCase{"beyond_a_quarter_turn", {4000, 1800, 2700, 3300, 500}, Coverage::BeyondQuarterTurn, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// Cars for the comparison with the swept outlines: typical, ahead and behind, with and
// without a safety distance, a turn of less than a degree, nearly a quarter turn, a
// wheelbase longer than the car, a safety distance so large that the first arc comes
// down on the front car again.
struct Car {
    const char* name;
    calc::ParkingInputs in;
};

const Car kCars[] = {
    {"compact", {4280, 1790, 2630, 5450, 500}},
    {"compact_without_distance", {4280, 1790, 2630, 5450, 0}},
    {"compact_close", {4280, 1790, 2630, 5450, 20}},
    {"van", {5300, 2050, 3250, 6300, 500}},
    {"starts_ahead", {3000, 1700, 2500, 6500, 0}},
    {"wide_turn_ahead", {4000, 1700, 2500, 12000, 800}},
    {"tenths", {4284.5, 1789.3, 2636.1, 5450.7, 333.3}},
    {"under_a_degree", {4500, 1800, 2700, 5500, -1799}},
    {"nearly_a_quarter_turn", {4280, 1790, 2630, 5450, 5900}},
    {"wheelbase_beyond_length", {3000, 1700, 3200, 6000, 300}},
    {"far_out_hits_again", {6500, 2100, 3200, 10500, 6600}},
};

class AgainstTheSweptOutlines : public ::testing::TestWithParam<Car> {
protected:
    void SetUp() override {
        working = workingOf(GetParam().in);
        ASSERT_EQ(coverageOf(GetParam().in, working), Coverage::Covered);
        figures = *clearancesOf(GetParam().in, working);
        m = manoeuvreOf(GetParam().in, working);
    }
    // How far apart two outlines' points lie at most, on either arc.
    double step() const {
        const double reach = std::hypot(m.radius + m.width / 2, std::max(m.wheelbase, m.rearOverhang));
        return reach * m.alpha / kSteps;
    }

    calc::Working working;
    Clearances figures{};
    Manoeuvre m{};
};

// A figure rounded up from a value the sweep places within [low, high], or down.
void expectRoundedUpFrom(std::int64_t figure, double low, double high) {
    EXPECT_GE(figure, std::ceil(low - 1e-6)) << "from " << low;
    EXPECT_LE(figure, std::ceil(high + 1e-6)) << "to " << high;
}
void expectRoundedDownFrom(std::int64_t figure, double low, double high) {
    EXPECT_GE(figure, std::floor(low - 1e-6)) << "from " << low;
    EXPECT_LE(figure, std::floor(high + 1e-6)) << "to " << high;
}

std::vector<Polygon> wholeWay(const Manoeuvre& m) {
    std::vector<Polygon> outlines = testing::fullLockOutlines(m, kSteps);
    const std::vector<Polygon> counter = testing::counterLockOutlines(m, kSteps);
    outlines.insert(outlines.end(), counter.begin(), counter.end());
    return outlines;
}

TEST_P(AgainstTheSweptOutlines, LaneWidthIsTheOutlinesWidestReach) {
    // Near its top a corner's circle is flat: the sweep misses it by far less than a step.
    const double reach = testing::highest(wholeWay(m)) - m.frontCar.roadSide;
    expectRoundedUpFrom(figures.laneWidth, reach, reach + step() * step() / m.radius);
}

TEST_P(AgainstTheSweptOutlines, RearOverKerbIsTheOutlinesDeepestReach) {
    const double reach = std::max(0.0, -testing::lowest(wholeWay(m)));
    expectRoundedUpFrom(figures.rearOverKerb, reach, reach + step() * step() / m.radius);
}

// Whether the outlines of the first arc reach into the front car by more than the
// sweep could miss.
std::optional<bool> sweptFirstArcHits(const Manoeuvre& m, double step) {
    const auto reach = testing::reachWithinBand(testing::fullLockOutlines(m, kSteps), m.width, 1e-6);
    if (!reach || reach->foremost < -step || reach->rearmost > m.length + step) return false;
    if (reach->foremost > step && reach->rearmost < m.length - step) return true;
    return std::nullopt;
}

TEST_P(AgainstTheSweptOutlines, FirstArcHitsFrontCarWhenItsOutlinesReachIntoIt) {
    const std::optional<bool> hits = sweptFirstArcHits(m, step());
    ASSERT_TRUE(hits) << "too close to the front car's rear for the sweep";
    EXPECT_EQ(figures.firstArcHitsFrontCar, *hits);
}

TEST_P(AgainstTheSweptOutlines, MinimumSafeDistanceIsTheFirstWhoseOutlinesStayOutOfTheFrontCar) {
    ASSERT_TRUE(figures.minimumSafeDistance);
    const double safe = static_cast<double>(*figures.minimumSafeDistance);
    const auto sweptHits = [&](double d) {
        const calc::ParkingInputs in = withSafetyDistance(GetParam().in, d);
        const Manoeuvre other = manoeuvreOf(in, workingOf(in));
        const auto reach = testing::reachWithinBand(testing::fullLockOutlines(other, kSteps), other.width, 1e-6);
        return reach && reach->foremost > 0 && reach->rearmost < other.length;
    };
    EXPECT_FALSE(sweptHits(safe)) << safe;
    for (const double less : {safe - 1, std::floor(safe / 2), 0.0}) {
        if (less >= 0 && less < safe) {
            EXPECT_TRUE(sweptHits(less)) << less;
        }
    }
}

TEST_P(AgainstTheSweptOutlines, AsPrintedIsWhereThePrintedTurnsOutlinesGo) {
    Manoeuvre printed = m;
    const double printedTurn = *working.turningDegrees * std::numbers::pi / 180;
    turnBy(printed, printedTurn, portableSinCos(printedTurn));
    const auto end = outline(printed, printed.end);
    expectRoundedDownFrom(figures.asPrinted.kerbDistance, end[0].y - 1e-9, end[0].y + 1e-9);
    const auto reach = testing::reachWithinBand(testing::counterLockOutlines(printed, kSteps), m.width, 1e-6);
    const double overlap = std::max(0.0, reach ? reach->foremost : 0.0);
    expectRoundedUpFrom(figures.asPrinted.frontOverlap, overlap, overlap + step());
}

INSTANTIATE_TEST_SUITE_P(Cars, AgainstTheSweptOutlines, ::testing::ValuesIn(kCars),
                         [](const auto& p) { return std::string(p.param.name); });

// The angle in tenths, cut as the guide cuts its whole degrees and never off them: the
// half-width path's 89.99999999996° prints 90, whose double falls short of it.
struct AngleCase {
    const char* name;
    calc::ParkingInputs in;
    std::optional<std::int32_t> tenths;
};

TEST(AngleInTenths, AreThePrintedDegreesTenths) {
    for (const auto& [name, in, tenths] : std::vector<AngleCase>{
             {"typical", {4500, 1800, 2700, 5500, 500}, 452},
             {"compact", {4280, 1790, 2630, 5450, 500}, 451},
             {"close_by", {4500, 1800, 2700, 5500, 0}, 397},
             {"beyond_a_quarter_turn", {3300, 1800, 2700, 3300, 500}, 988},
             {"half_width_beyond_radius", {4500, -1000, -2000, -2000, 2000}, 900},
             {"no_turn", {4500, 1800, 2700, 5500, -1800}, 0},
             {"failed", {4500, 1800, 2700, 2e9, 2e9}, std::nullopt},
             {"impossible_car", {4500, 1800, 2700, 2600, 500}, std::nullopt},
         }) {
        EXPECT_EQ(angleInTenths(workingOf(in)), tenths) << name;
    }
}

}  // namespace
}  // namespace manoeuvre
