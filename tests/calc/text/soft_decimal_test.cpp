// The soft-float's decimal text against the reference's, byte for byte, on random
// values drawn from the classes where a 21-digit text goes wrong: the range written
// by integer arithmetic and its edges, ties at the 22nd digit, values at and around
// powers of ten (the decimal exponent and the carry to 10^21), random bits over the
// whole range, subnormals, zeros, infinities and NaN; then the working published
// from the soft-float against the reference's run. Size: PARKANLEITUNG_OPERANDS
// values per host state (default 10^7 as found, a tenth in the other states) and
// PARKANLEITUNG_DIFF_RECORDS records.

#include "text/soft_decimal.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "differential_run.h"
#include "calc/working.h"
#include "reference/extended.h"
#include "generated_inputs.h"
#include "guide/parking_generic.h"
#include "parts_text.h"
#include "arith/soft_extended.h"
#include "text/text_to_number.h"
#include "arith/traps.h"
#include "arith/wide_integer.h"

namespace calc::testing {
namespace {

using reference::Extended;
using reference::toReference;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// The reference's text of the same value; infinities and NaN, which have no
// reference value of their own through toReference(), as the reference holds them.
std::string referenceText(const SoftExtended& x) {
    if (x.isNaN()) {
        return Extended(std::numeric_limits<double>::quiet_NaN()).decimal();
    }
    if (x.isInfinite()) {
        return Extended(x < 0.0 ? -HUGE_VAL : HUGE_VAL).decimal();
    }
    return toReference(x).decimal();
}

std::string show(const SoftExtended& x) {
    return x.isNaN() ? "NaN" : x.isInfinite() ? (x < 0.0 ? "-inf" : "+inf") : partsText(x.parts());
}

// A finite value with this sign and exponent; below the normal range only the top
// bits a subnormal has are kept.
SoftExtended finite(bool negative, std::uint64_t significand, int exponent) {
    significand |= kTopBit;
    if (exponent < -16382) {
        significand &= ~std::uint64_t{0} << (-16382 - exponent);
    }
    return SoftExtended::fromParts(negative, significand, exponent);
}

// Random significands; half with few bits (short decimals) or with a run of ones
// or zeros to the end (values a unit away from shorter ones).
std::uint64_t significandBits(Random& random) {
    const std::uint64_t bits = random.next();
    const int run = static_cast<int>(random.next() % 64);
    switch (random.next() % 6) {
        case 0: return bits << run;
        case 1: return bits | ~std::uint64_t{0} >> run;
        case 2: return bits & ~(~std::uint64_t{0} >> run);
        default: return bits;
    }
}

// An exact tie: t * 2^-s with t odd has s digits after the point and, for t in
// [10^21 / 5^s, 10^22 / 5^s), 22 significant digits, the last a 5. Only s from 3
// to 31 leave room for such a t below 2^64.
SoftExtended tie(Random& random) {
    const int s = static_cast<int>(random.between(3, 31));
    std::uint64_t five = 1;
    for (int i = 0; i < s; ++i) {
        five *= 5;
    }
    const wide::U128 tenTo21 = wide::multiply(1'000'000'000'000'000'000, 1000);
    const wide::U128 tenTo22 = wide::multiply(1'000'000'000'000'000'000, 10000);
    const auto lowest = wide::divide(tenTo21, five);
    const std::uint64_t low = lowest.quotient + (lowest.remainder != 0 ? 1 : 0);
    const std::uint64_t high = tenTo22.hi >= five ? ~std::uint64_t{0} : wide::divide(tenTo22, five).quotient - 1;
    std::uint64_t t = (low + random.next() % (high - low + 1)) | 1;
    if (t > high) {
        t -= 2;
    }
    return SoftExtended::fromParts(random.chance(50), t, 63 - s);
}

// The value nearest 10^k as the number reader forms it, or a few units of the last
// place beside it; k mostly around the range written by integer arithmetic.
SoftExtended nearPowerOfTen(Random& random) {
    const int k = random.chance(50) ? static_cast<int>(random.between(-40, 25))
                                    : static_cast<int>(random.between(-4930, 4932));
    const Extended::Parts p = textToNumberIn<SoftExtended>("1e" + std::to_string(k), ",").parts();
    const int step = static_cast<int>(random.between(-3, 3));
    std::uint64_t significand = p.significand + static_cast<std::uint64_t>(step);
    int exponent = p.exponent;
    if (step > 0 && significand < p.significand) {  // past 2^64: the next binade
        significand = kTopBit + (significand >> 1);
        ++exponent;
    } else if (step < 0 && significand < kTopBit) {  // below 2^63: the binade under it
        significand = significand << 1 | 1;
        --exponent;
    }
    return SoftExtended::fromParts(random.chance(50), significand, exponent);
}

SoftExtended special(Random& random) {
    switch (random.next() % 5) {
        case 0: return SoftExtended(0.0);
        case 1: return SoftExtended(-0.0);
        case 2: return SoftExtended(HUGE_VAL);
        case 3: return SoftExtended(-HUGE_VAL);
        default: {
            const MaskedTraps masked;
            return random.chance(50) ? SoftExtended(std::numeric_limits<double>::quiet_NaN())
                                     : SoftExtended(0.0) / SoftExtended(0.0);
        }
    }
}

SoftExtended randomValue(Random& random) {
    const bool negative = random.chance(50);
    const std::uint64_t bits = significandBits(random);
    switch (random.next() % 10) {
        case 0:
        case 1:
        case 2:  // the range of integer arithmetic and a little beyond either end
            return finite(negative, bits, static_cast<int>(random.between(-125, 75)));
        case 3: return finite(negative, bits, static_cast<int>(random.between(-16445, 16383)));
        case 4: return finite(negative, bits, static_cast<int>(random.between(-16445, -16383)));
        case 5:
        case 6: return tie(random);
        case 7:
        case 8: return nearPowerOfTen(random);
        default: return special(random);
    }
}

class SoftDecimalAgainstReference : public HostStateTest<> {};

TEST_P(SoftDecimalAgainstReference, GivesTheSameTexts) {
    Random random(diffSeed() + 300);
    const auto compare = [](const SoftExtended& x) {
        const std::string soft = decimal(x).str(), reference = referenceText(x);
        return soft == reference ? std::string() : show(x) + ": soft " + soft + ", MPFR " + reference;
    };
    EXPECT_EQ(mismatches(GetParam(), operandCount(GetParam()), [&](std::int64_t) { return randomValue(random); },
                         compare),
              0);
}

// The working's extended values as ComputeInstructions publishes them from the
// soft-float, and as the reference's run gives them: texts and nearest doubles.
// Texts are appended piece by piece: g++ 12 at -O3 warns falsely about chains of +.
std::string published(const std::optional<ExtendedValue>& value) {
    if (!value) {
        return "unset";
    }
    std::string text = value->decimal.str();
    text += ' ';
    text += doubleText(value->nearest);
    return text;
}

std::string published(const std::optional<Extended>& value) {
    if (!value) {
        return "unset";
    }
    const MaskedTraps masked;
    std::string text = value->decimal();
    text += ' ';
    text += doubleText(value->toDouble());
    return text;
}

template <class Value>
std::string extendedValues(const WorkingIn<Value>& w) {
    std::string text;
    for (const auto* value : {&w.X, &w.XNarrowed, &w.F, &w.alphaDegrees}) {
        text += published(*value);
        text += "; ";
    }
    return text;
}

std::string workingDisagreement(const ParkingInputs& in) {
    const LineSink ignore = [](std::string_view) {};
    Working soft;
    WorkingIn<Extended> reference;
    try {
        ComputeInstructions(in, ignore, soft);
    } catch (const Exception&) {
    }
    try {
        computeInstructionsIn<Extended>(in, ignore, &reference);
    } catch (const Exception&) {
    }
    const std::string a = extendedValues(soft), b = extendedValues(reference);
    if (a == b) {
        return "";
    }
    std::string report = "inputs";
    for (const double dimension : {in.L, in.B, in.la, in.R, in.d}) {
        report += ' ';
        report += doubleText(dimension);
    }
    report += "\n soft: ";
    report += a;
    report += "\n MPFR: ";
    report += b;
    return report;
}

TEST_P(SoftDecimalAgainstReference, PublishesTheWorkingOfRealisticCars) {
    Random random(diffSeed() + 301);
    EXPECT_EQ(mismatches(GetParam(), diffRecords(), [&](std::int64_t) { return realisticCar(random); },
                         workingDisagreement),
              0);
}

TEST_P(SoftDecimalAgainstReference, PublishesTheWorkingOfWideRangeValues) {
    Random random(diffSeed() + 302);
    EXPECT_EQ(mismatches(GetParam(), diffRecords(), [&](std::int64_t) { return wideRangeValues(random); },
                         workingDisagreement),
              0);
}

INSTANTIATE_TEST_SUITE_P(HostStates, SoftDecimalAgainstReference, ::testing::ValuesIn(kHostStates),
                         [](const auto& p) { return hostStateName(p.param); });

// Every binade from well below to well above the range of integer arithmetic, at
// its first and last values, where the decimal exponent is chosen.
TEST(SoftDecimal, EveryBinadeAtBothEnds) {
    for (int exponent = -200; exponent <= 200; ++exponent) {
        for (const std::uint64_t significand : {kTopBit, kTopBit + 1, ~std::uint64_t{0}, ~std::uint64_t{0} - 1}) {
            const SoftExtended x = SoftExtended::fromParts(exponent % 2 != 0, significand, exponent);
            ASSERT_EQ(decimal(x).str(), referenceText(x)) << show(x);
        }
    }
}

// Across the whole range, where the digits come from exact integers or from MPFR
// through arith/hard_cases, at round values and where the layouts switch.
TEST(SoftDecimal, IsMpfrsTextAcrossTheRange) {
    const auto expectLikeMpfr = [](bool negative, std::uint64_t significand, int exponent) {
        const SoftExtended x = SoftExtended::fromParts(negative, significand, exponent);
        ASSERT_EQ(decimal(x).str(), referenceText(x)) << show(x);
    };
    std::uint64_t state = 0x444543;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t significand = (state | kTopBit) & ~((std::uint64_t{1} << (i % 64)) - 1);
        const int exponent = i % 2 ? static_cast<int>(state >> 40) % 200 - 100 : static_cast<int>(state >> 33) % 1000 - 500;
        expectLikeMpfr(i % 3 == 0, significand, exponent);
    }
    for (int digits = -30; digits <= 30; ++digits) {
        const Extended power = digits < 0 ? Extended(1) / std::pow(10.0, -digits) : Extended(std::pow(10.0, digits));
        const Extended::Parts p = power.parts();
        expectLikeMpfr(false, p.significand, p.exponent);
    }
    for (const double whole : {1.0, 7.0, 100.0, 123456789.0, 1e20, 1e21, 999999999999999999999.0, 1e-4, 1e-5, 0.5}) {
        const Extended::Parts p = Extended(whole).parts();
        expectLikeMpfr(false, p.significand, p.exponent);
    }
    expectLikeMpfr(false, kTopBit, -16445);
    expectLikeMpfr(true, ~std::uint64_t{0}, 16383);
}

struct TextCase {
    const char* name;
    SoftExtended value;
    const char* text;
};

SoftExtended parts(bool negative, std::uint64_t significand, int exponent) {
    return SoftExtended::fromParts(negative, significand, exponent);
}

// The layouts at their boundaries, ties both ways, the carry to one more decimal
// place, the ends of the range and the special values, as the reference prints them.
const TextCase kTexts[] = {
    {"exponent_minus_4_positional", SoftExtended(0x1p-13), "0.0001220703125"},
    {"exponent_minus_5_scientific", SoftExtended(0x1p-14), "6.103515625e-05"},
    {"negative_exponent_minus_4", SoftExtended(-0x1p-13), "-0.0001220703125"},
    {"negative_exponent_minus_5", SoftExtended(-0x1p-14), "-6.103515625e-05"},
    {"exponent_19_all_digits", SoftExtended(0x1p66), "73786976294838206464"},
    {"exponent_20_all_21_digits", SoftExtended(0x1p67), "147573952589676412928"},
    {"exponent_20_round", SoftExtended(1e20), "100000000000000000000"},
    {"exponent_21_scientific", SoftExtended(1e21), "1e+21"},
    {"exponent_21_rounded", SoftExtended(0x1p70), "1.18059162071741130342e+21"},
    {"negative_exponent_21", SoftExtended(-0x1p70), "-1.18059162071741130342e+21"},
    {"negative_integer", SoftExtended(-7.0), "-7"},
    {"half", SoftExtended(0.5), "0.5"},
    {"one_tenth_double", SoftExtended(0.1), "0.100000000000000005551"},
    {"largest_below_one", parts(false, ~std::uint64_t{0}, -1), "0.999999999999999999946"},
    {"tie_to_even_down", SoftExtended(0x1p-31), "4.65661287307739257812e-10"},
    {"tie_to_even_up", parts(false, 8000000000000000003, 60), "1000000000000000000.38"},
    {"tie_to_even_stays", parts(false, 8000000000000000001, 60), "1000000000000000000.12"},
    {"negative_tie_to_even_up", parts(true, 8000000000000000003, 60), "-1000000000000000000.38"},
    // The same rule where the digits are shifted out within a word and beyond one.
    {"in_word_tie_to_even_down", parts(false, 12800000000000000008u, 56), "100000000000000000.062"},
    {"in_word_tie_to_even_up", parts(false, 12800000000000000024u, 56), "100000000000000000.188"},
    {"in_word_sticky_beyond_tie", parts(false, 12800000000000000029u, 56), "100000000000000000.227"},
    {"across_words_sticky_beyond_tie", parts(false, 0xfe5d9af4477cf03a, -42), "4.51844154383162711309e-13"},
    {"carry_below_1e123", parts(false, 0xc1a12d2fc3978937, 408), "1e+123"},
    {"carry_below_1e_minus_205", parts(false, 0x806bd9714632dff6, -681), "1e-205"},
    {"smallest_subnormal", parts(false, kTopBit, -16445), "3.64519953188247460253e-4951"},
    {"largest_negative", parts(true, ~std::uint64_t{0}, 16383), "-1.18973149535723176502e+4932"},
    {"zero", SoftExtended(0.0), "0"},
    {"negative_zero", SoftExtended(-0.0), "-0"},
    {"infinity", SoftExtended(HUGE_VAL), "inf"},
    {"negative_infinity", SoftExtended(-HUGE_VAL), "-inf"},
    {"nan", SoftExtended(std::numeric_limits<double>::quiet_NaN()), "nan"},
};

class SoftDecimalText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SoftDecimalText, IsTheReferencesText) {
    const TextCase& c = GetParam();
    EXPECT_EQ(decimal(c.value).str(), c.text);
    EXPECT_EQ(referenceText(c.value), c.text);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SoftDecimalText, ::testing::ValuesIn(kTexts),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace calc::testing
