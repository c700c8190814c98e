// The soft-float's sine and arctangent against MPFR's correctly rounded ones: the
// fixed-point evaluation may decline, but whatever it returns must be MPFR's result,
// and on the arguments the calculation uses it must almost never decline, or the
// speed is gone. The whole functions, fall-back included, must agree everywhere.
// Beneath them, the fixed-point values must keep to the error bound the rounding
// relies on: a loss of precision far below the last place of a result would show in
// a rounding only once in billions.
// Size: PARKANLEITUNG_OPERANDS arguments per function and host state (a tenth in the
// changed states, which the integer evaluation must not notice).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "differential_run.h"
#include "reference/extended.h"
#include "generated_inputs.h"
#include "parts_text.h"
#include "arith/soft_extended.h"
#include "arith/soft_trigonometry.h"
#include "arith/wide_integer.h"

namespace calc::testing {
namespace {

using reference::Extended;
using reference::fromReference;
using reference::toReference;

std::string show(const SoftExtended& x) { return partsText(x.parts()); }

bool same(const SoftExtended& a, const Extended& b) {
    const auto p = a.parts(), q = b.parts();
    return p.negative == q.negative && p.significand == q.significand && p.exponent == q.exponent;
}

// A double in [0, pi] as the calculation's angles are, or an extended value with
// all 64 bits in [0, pi], or, one in ten, any finite argument at all.
SoftExtended sineArgument(Random& random, bool& inDomain) {
    const int kind = static_cast<int>(random.next() % 10);
    inDomain = kind < 9;
    if (kind < 5) {
        return SoftExtended(3.14159265358979311600 * static_cast<double>(random.next() >> 11) * 0x1p-53);
    }
    if (kind < 9) {
        const int exponent = static_cast<int>(random.between(-20, 1));
        const SoftExtended x = SoftExtended::fromParts(false, random.next() | std::uint64_t{1} << 63, exponent);
        const SoftExtended pi = SoftExtended::fromParts(false, 0xC90FDAA22168C234, 1);  // pi rounded down
        return x > pi ? x - pi : x;
    }
    return SoftExtended::fromParts(random.chance(50), random.next() | std::uint64_t{1} << 63,
                                   static_cast<int>(random.between(-16445, 16383)) / static_cast<int>(random.between(1, 300)));
}

// A ratio s / x of the inverse cosine, from 2^-32 to 2^32, most near 1; one in ten
// of any size or sign.
SoftExtended arctangentArgument(Random& random, bool& inDomain) {
    const int kind = static_cast<int>(random.next() % 10);
    inDomain = kind < 9;
    const int exponent = kind < 6   ? static_cast<int>(random.between(-3, 2))
                         : kind < 9 ? static_cast<int>(random.between(-32, 31))
                                    : static_cast<int>(random.between(-16445, 16383)) / static_cast<int>(random.between(1, 300));
    return SoftExtended::fromParts(kind == 9 && random.chance(50), random.next() | std::uint64_t{1} << 63, exponent);
}

template <class Argument, class Fast, class Whole, class Reference>
void compare(HostState state, std::uint64_t seed, Argument argument, Fast fast, Whole whole, Reference reference) {
    Random random(diffSeed() + seed);
    const std::int64_t count = operandCount(state);
    const ComparisonTimer timer;
    std::int64_t inDomainCount = 0, declined = 0;
    int mismatches = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        bool inDomain = false;
        const SoftExtended x = argument(random, inDomain);
        const ChangedHostState changed(state);
        const Extended expected = reference(toReference(x));
        const auto quick = fast(x);
        const SoftExtended result = whole(x);
        inDomainCount += inDomain ? 1 : 0;
        declined += inDomain && !quick ? 1 : 0;
        if ((!same(result, expected) || (quick && !same(*quick, expected))) && ++mismatches <= 5) {
            ADD_FAILURE() << "argument " << i << " " << show(x) << ": fast " << (quick ? show(*quick) : "declined")
                          << ", whole " << show(result) << ", MPFR " << show(fromReference(expected));
        }
    }
    timer.report(count);
    std::printf("declined %lld of %lld arguments in the domain\n", static_cast<long long>(declined),
                static_cast<long long>(inDomainCount));
    EXPECT_EQ(mismatches, 0);
    EXPECT_LE(declined * 1000, inDomainCount);
}

class TrigonometryAgainstMpfr : public HostStateTest<> {};

TEST_P(TrigonometryAgainstMpfr, Sine) {
    compare(GetParam(), 200, sineArgument, calc::detail::sinIfCertain, [](const SoftExtended& x) { return sin(x); },
            [](const Extended& x) { return sin(x); });
}

TEST_P(TrigonometryAgainstMpfr, Arctangent) {
    compare(GetParam(), 201, arctangentArgument, calc::detail::atanIfCertain, [](const SoftExtended& x) { return atan(x); },
            [](const Extended& x) { return atan(x); });
}

INSTANTIATE_TEST_SUITE_P(HostStates, TrigonometryAgainstMpfr,
                         ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

// How many units of 2^-126 the fixed-point v, read as signed, is from f(|x|) as MPFR
// works it out at 256 bits.
double unitsOff(const wide::U128& v, const SoftExtended& x, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    mpfr_t exact, fixed, low;
    for (mpfr_ptr m : {exact, fixed, low}) {
        mpfr_init2(m, 256);
    }
    const auto p = x.parts();
    mpfr_set_uj_2exp(exact, p.significand, p.exponent - 63, MPFR_RNDN);
    f(exact, exact, MPFR_RNDN);
    mpfr_mul_2ui(exact, exact, 126, MPFR_RNDN);
    mpfr_set_uj_2exp(fixed, v.hi, 64, MPFR_RNDN);
    mpfr_set_uj(low, v.lo, MPFR_RNDN);
    mpfr_add(fixed, fixed, low, MPFR_RNDN);
    if ((v.hi >> 63) != 0) {
        mpfr_set_ui_2exp(low, 1, 128, MPFR_RNDN);
        mpfr_sub(fixed, fixed, low, MPFR_RNDN);
    }
    mpfr_sub(fixed, fixed, exact, MPFR_RNDN);
    const double units = std::fabs(mpfr_get_d(fixed, MPFR_RNDN));
    for (mpfr_ptr m : {exact, fixed, low}) {
        mpfr_clear(m);
    }
    return units;
}

template <class Argument, class FixedPoint>
void expectWithinErrorSum(std::uint64_t seed, Argument argument, FixedPoint fixedPoint,
                          int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    Random random(diffSeed() + seed);
    const std::int64_t count = operandCount(HostState::AsFound) / 20;
    std::int64_t served = 0;
    double worst = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        bool inDomain = false;
        const SoftExtended x = argument(random, inDomain);
        if (const auto v = fixedPoint(x)) {
            ++served;
            const double units = unitsOff(*v, x, f);
            if (units > worst) {
                worst = units;
                EXPECT_LT(units, static_cast<double>(calc::detail::kTrigonometryErrorSum)) << show(x);
            }
        }
    }
    std::printf("at most %.1f units off on %lld arguments\n", worst, static_cast<long long>(served));
    EXPECT_GE(served * 10, count * 8);
}

TEST(Trigonometry, FixedPointSineKeepsToItsErrorSum) {
    expectWithinErrorSum(202, sineArgument, calc::detail::sinFixedPoint, mpfr_sin);
}

TEST(Trigonometry, FixedPointArctangentKeepsToItsErrorSum) {
    expectWithinErrorSum(203, arctangentArgument, calc::detail::atanFixedPoint, mpfr_atan);
}

// Near the edges of the fast ranges and at the special values.
TEST(Trigonometry, EdgesAgreeWithMpfr) {
    const SoftExtended pi = SoftExtended::fromParts(false, 0xC90FDAA22168C235, 1);
    const SoftExtended cases[] = {
        SoftExtended(0x1p-20),  SoftExtended(0x1.fffffffffffffp-21), pi, pi - SoftExtended(0x1p-62),
        SoftExtended(3.141592653589793), pi * 0.5, SoftExtended(4.0), SoftExtended(-1.0),
        SoftExtended(1.0),       SoftExtended(0x1p-32),  SoftExtended(0x1p32), SoftExtended(0x1.fffffffffffffp31),
        SoftExtended(0x1p-33),   SoftExtended(1e300),    SoftExtended(-0.5), SoftExtended(0x1p-1074),
        // Subnormal extended arguments, which MPFR takes only in the x87 exponent range.
        SoftExtended::fromParts(false, 0xC000000000000000, -16440), SoftExtended::fromParts(true, 1, -16382)};
    for (const SoftExtended& x : cases) {
        EXPECT_TRUE(same(sin(x), sin(toReference(x)))) << show(x);
        EXPECT_TRUE(same(atan(x), atan(toReference(x)))) << show(x);
    }
    EXPECT_EQ(sin(SoftExtended(-0.0)).parts().negative, true);
    EXPECT_EQ(atan(SoftExtended(-0.0)).parts().negative, true);
}

}  // namespace
}  // namespace calc::testing
