// The fast path's proof, rule by rule: the polynomials keep to their bound, each
// arithmetic rule's bound holds the soft-float's result, and at every kind of
// decision boundary the fast path agrees with the soft-float or leaves the car to it.

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "calc/batch_calculator.h"
#include "arith/real6.h"
#include "arith/soft_extended.h"
#include "fast/bounded.h"
#include "fast/fast_figures.h"
#include "fast/fast_trigonometry.h"
#include "generated_inputs.h"
#include "guide/parking_generic.h"

namespace calc::fast {
namespace {

using testing::Random;

// The fast path's functions run in the default environment, which a calculator holds.
class FastPath : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kAvailable) GTEST_SKIP() << "no fast path where doubles are evaluated in extended precision";
    }
    const BatchCalculator calculator;
};

// |f(x) - value| within the bound, f evaluated by MPFR far beyond the doubles.
bool withinBound(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x, double value) {
    mpfr_t exact;
    mpfr_init2(exact, 256);
    mpfr_set_d(exact, x, MPFR_RNDN);
    f(exact, exact, MPFR_RNDN);
    mpfr_sub_d(exact, exact, value, MPFR_RNDN);
    mpfr_abs(exact, exact, MPFR_RNDN);
    const bool within = mpfr_cmp_d(exact, polynomialError(value)) <= 0;
    mpfr_clear(exact);
    return within;
}

// At every table point, just below the next, and at random arguments in between.
TEST_F(FastPath, PolynomialsKeepToTheirBound) {
    Random random(7);
    const struct {
        const char* name;
        double (*polynomial)(double);
        int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
        int points;
    } functions[] = {{"sine", &sine, &mpfr_sin, 51}, {"arctangent", &arctangent, &mpfr_atan, 33}};
    for (const auto& f : functions) {
        int outside = 0;
        const auto check = [&](double x) {
            if (!withinBound(f.exact, x, f.polynomial(x)) && ++outside <= 5) {
                ADD_FAILURE() << f.name << "(" << x << ") = " << f.polynomial(x) << " beyond its bound";
            }
        };
        for (int k = 0; k < f.points; ++k) {
            check(k / 32.0);
            check(std::nextafter((k + 1) / 32.0, 0.0));
            for (int i = 0; i < 2000; ++i) {
                check((k + static_cast<double>(random.next() >> 11) * 0x1p-53) / 32.0);
            }
        }
        EXPECT_EQ(outside, 0) << f.name;
    }
}

// A random double of the fast path's range: from 2^-20 to 2^30, either sign.
double operand(Random& random) {
    const auto significand = static_cast<double>(random.next() >> 11 | std::uint64_t{1} << 52) * 0x1p-52;
    const double magnitude = std::ldexp(significand, static_cast<int>(random.between(-20, 30)));
    return random.chance(50) ? magnitude : -magnitude;
}

// Whether the soft-float's value lies within the bound: |soft - value| <= error, the
// difference exact to far below the rules' margins.
bool holds(const Bounded& b, const SoftExtended& soft) {
    const SoftExtended difference = soft - SoftExtended(b.value);
    const SoftExtended error(b.error);
    return difference <= error && -error <= difference;
}

// Each rule on exact operands, and again on results of rules, as the calculation
// chains them: the soft-float's result of the same operations lies within the bound.
TEST_F(FastPath, EachRulesBoundHoldsTheSoftFloatsResult) {
    Random random(11);
    int broken = 0;
    const auto expectHolds = [&](const char* rule, const Bounded& b, const SoftExtended& soft, double a, double c) {
        if (!holds(b, soft) && ++broken <= 5) {
            ADD_FAILURE() << rule << " on " << a << ", " << c << ": " << b.value << " +- " << b.error;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const double a = operand(random), c = operand(random), e = operand(random);
        const SoftExtended sa = a, sc = c, se = e;
        const Bounded ba = exact(a), bc = exact(c), be = exact(e);
        expectHolds("+", ba + bc, sa + sc, a, c);
        expectHolds("-", ba - bc, sa - sc, a, c);
        expectHolds("*", ba * bc, sa * sc, a, c);
        expectHolds("/", ba / bc, sa / sc, a, c);
        expectHolds("sqrt", sqrt(exact(std::fabs(a))), sqrt(SoftExtended(std::fabs(a))), a, 0);
        // Chains: errors carried through each rule.
        expectHolds("(a*c)-e", ba * bc - be, sa * sc - se, a, c);
        expectHolds("(a-e)*(c+e)", (ba - be) * (bc + be), (sa - se) * (sc + se), a, c);
        expectHolds("(a*c+e)/(a-e)", (ba * bc + be) / (ba - be), (sa * sc + se) / (sa - se), a, c);
        const Bounded root = sqrt(ba * ba + bc * bc);
        const SoftExtended softRoot = sqrt(sa * sa + sc * sc);
        expectHolds("sqrt(a*a+c*c)", root, softRoot, a, c);
        expectHolds("stored", stored(root), SoftExtended(softRoot.toDouble()), a, c);
        expectHolds("scaled", scaled(root, 0.5) * be, softRoot * 0.5 * se, a, c);
    }
    EXPECT_EQ(broken, 0);
}

// The soft-float's figures of a car, or nothing where its run fails.
std::optional<Figures> softFigures(const ParkingInputs& in) {
    WorkingIn<SoftExtended> w;
    try {
        computeInstructionsIn<SoftExtended>(in, [](std::string_view) {}, &w);
    } catch (const Exception&) {
        return std::nullopt;
    }
    return figuresIn(w);
}

// The neighbouring positive double.
double next(double x, std::int64_t steps) { return std::bit_cast<double>(std::bit_cast<std::int64_t>(x) + steps); }

struct Boundary {
    const char* name;
    ParkingInputs car;
    double ParkingInputs::*dimension;
    double from, to;  // values of it on either side of a change
    // What changes there, by the soft-float.
    std::function<std::string(const ParkingInputs&)> quantity;
    int reach;  // doubles checked on either side of the change
};

std::string figuresText(const std::optional<Figures>& f) {
    if (!f || !f->path) return "failed";
    return std::to_string(f->minimumSpace.value_or(-1)) + " " + std::to_string(f->startOffset.value_or(-1)) + " " +
           std::to_string(f->side ? static_cast<int>(*f->side) : -1) + " " +
           std::to_string(f->turningDegrees.value_or(-1));
}

class FiguresAtABoundary : public FastPath, public ::testing::WithParamInterface<Boundary> {};

// Bisection finds the two neighbouring doubles between which the soft-float's
// quantity changes; on both and on every double nearby the fast path must give the
// soft-float's figures or none, some of them none (its bounds straddle the change)
// and some the figures (away from it they do not).
TEST_P(FiguresAtABoundary, AgreesOrLeavesTheCarToTheSoftFloat) {
    const Boundary& b = GetParam();
    ParkingInputs low = b.car, high = b.car;
    low.*b.dimension = b.from;
    high.*b.dimension = b.to;
    ASSERT_NE(b.quantity(low), b.quantity(high));
    for (std::int64_t apart = std::bit_cast<std::int64_t>(high.*b.dimension) - std::bit_cast<std::int64_t>(low.*b.dimension);
         apart > 1; apart = std::bit_cast<std::int64_t>(high.*b.dimension) - std::bit_cast<std::int64_t>(low.*b.dimension)) {
        ParkingInputs middle = b.car;
        middle.*b.dimension = next(low.*b.dimension, apart / 2);
        (b.quantity(middle) == b.quantity(low) ? low : high) = middle;
    }
    int fallbacks = 0, decided = 0;
    for (int step = -b.reach; step <= b.reach; ++step) {
        ParkingInputs in = b.car;
        in.*b.dimension = next(low.*b.dimension, step);
        const std::optional<Figures> fast = figures(in);
        if (!fast) {
            ++fallbacks;
            continue;
        }
        ++decided;
        EXPECT_EQ(figuresText(fast), figuresText(softFigures(in))) << "at " << step << " doubles from the change";
    }
    EXPECT_GT(fallbacks, 0);
    EXPECT_GT(decided, 0);
}

std::string minimumSpaceOf(const ParkingInputs& in) { return std::to_string(softFigures(in)->minimumSpace.value()); }
std::string startOffsetOf(const ParkingInputs& in) { return std::to_string(softFigures(in)->startOffset.value()); }
std::string sideOf(const ParkingInputs& in) { return std::to_string(static_cast<int>(softFigures(in)->side.value())); }
std::string narrowedOf(const ParkingInputs& in) {
    WorkingIn<SoftExtended> w;
    computeInstructionsIn<SoftExtended>(in, [](std::string_view) {}, &w);
    const auto p = w.XNarrowed->parts();
    return std::to_string(p.negative) + std::to_string(p.significand) + "e" + std::to_string(p.exponent);
}

constexpr ParkingInputs kTypicalCar{4500, 1800, 2700, 5500, 500};
constexpr ParkingInputs kAheadCar{4000, 1700, 2500, 6500, 800};
constexpr ParkingInputs kFractionalCar{4500.3, 1800.7, 2700.1, 5500.9, 500.3};
// Its cosine is negative: the inverse cosine reflects about pi.
constexpr ParkingInputs kSteepCar{4500, 1800, 2700, 5500, 7000};

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FiguresAtABoundary,
    ::testing::Values(
        Boundary{"minimum_space", kTypicalCar, &ParkingInputs::L, 4500, 4501, minimumSpaceOf, 64},
        Boundary{"minimum_space_fractional", kFractionalCar, &ParkingInputs::L, 4500, 4501, minimumSpaceOf, 64},
        Boundary{"offset_behind", kTypicalCar, &ParkingInputs::L, 4500, 4501, startOffsetOf, 64},
        Boundary{"offset_ahead", kAheadCar, &ParkingInputs::L, 4000, 4001, startOffsetOf, 64},
        Boundary{"side", kTypicalCar, &ParkingInputs::L, 3600, 3620, sideOf, 64},
        Boundary{"side_steep", kSteepCar, &ParkingInputs::L, 100, 9000, sideOf, 64},
        Boundary{"narrowed_cosine", kTypicalCar, &ParkingInputs::d, 500, 500.00000001, narrowedOf, 512},
        Boundary{"narrowed_cosine_fractional", kFractionalCar, &ParkingInputs::d, 500.3, 500.30000001, narrowedOf,
                 512},
        Boundary{"narrowed_negative_cosine", kSteepCar, &ParkingInputs::d, 7000, 7000.00000001, narrowedOf, 512},
        Boundary{"narrowed_cosine_by_width", kTypicalCar, &ParkingInputs::B, 1800, 1800.00000001, narrowedOf,
                 512}),
    [](const auto& p) { return std::string(p.param.name); });

// Windows of neighbouring 6-byte cosines, both signs: the fast inverse cosine agrees
// with the soft-float's where it decides, and leaves to it the few angles whose
// narrowing its bounds cannot tell.
TEST_F(FastPath, ArcCosAgreesOrLeavesTheAngleToTheSoftFloat) {
    for (const double centre : {0.7044962377731281, -0.1324, 0.05, 0.999}) {
        int fallbacks = 0, mismatches = 0;
        const Real6 first = ToReal6(SoftExtended(centre));
        const SoftExtended start = FromReal6<SoftExtended>(first);
        for (std::uint64_t i = 0; i < 1u << 15; ++i) {
            const auto p = start.parts();
            const SoftExtended x = SoftExtended::fromParts(p.negative, p.significand + (i << 24), p.exponent);
            const Real6 narrowed = ToReal6(x);
            const std::optional<double> fast = arcCos(x.toDouble());
            if (!fast) {
                ++fallbacks;
                continue;
            }
            if (ToReal6(SoftExtended(*fast)) != ArcCos<SoftExtended>(narrowed) && ++mismatches <= 5) {
                ADD_FAILURE() << "arcCos(" << x.toDouble() << ") = " << *fast;
            }
        }
        EXPECT_EQ(mismatches, 0) << centre;
        EXPECT_GT(fallbacks, 0) << centre;
        EXPECT_LT(fallbacks, 1 << 14) << centre;
    }
}

// Cars the fast path leaves alone, whatever its bounds: outside its range, off the
// normal path, or failing.
TEST_F(FastPath, LeavesOtherCarsToTheSoftFloat) {
    const ParkingInputs others[] = {
        {4500, 1800, 2700, 2600, 500},   // R below la: fails
        {4500, 1800, 2700, 2700, 500},   // R equal to la
        {4500, 1800, 2700, -5500, 500},  // the impossible car
        {4500, 12000, 2700, 5500, 500},  // B/2 beyond R
        {4500, 1800, 0, 100, 500},       // la zero, and the cosine beyond one
        {3e9, 1800, 2700, 5500, 500},    // the minimum beyond 32 bits
        {4500, 1800, 2700, 0x1p65, 500}, // beyond 2^64
        {4500, 1800, 2700, 5500, 0x1p-70},
        {4500, 1800, 2700, 5500, 20000}, // the cosine below minus one
    };
    for (const ParkingInputs& in : others) {
        EXPECT_FALSE(figures(in)) << in.L << " " << in.B << " " << in.la << " " << in.R << " " << in.d;
    }
}

}  // namespace
}  // namespace calc::fast
