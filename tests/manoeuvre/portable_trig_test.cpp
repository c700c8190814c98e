#include "portable_trig.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace manoeuvre {
namespace {

// Units of the last place between a and the C library's b; near zero counted against
// the smallest normal's neighbourhood of the argument's size, where the C library's
// result is no more exact than ours.
double ulpsApart(double a, double b, double argument) {
    const double scale = std::max({std::abs(b), std::abs(argument) * 0x1p-52, 0x1p-1000});
    return std::abs(a - b) / (scale * 0x1p-52);
}

// Arguments across each range, evenly and at random in between.
template <class Check>
void acrossRange(double from, double to, Check check) {
    constexpr int kSteps = 200000;
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i <= kSteps; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double jitter = static_cast<double>(state >> 11) * 0x1p-53;
        check(from + (to - from) * (i + jitter) / kSteps);
    }
}

struct Range {
    const char* name;
    double from, to;
    double ulps;  // the most our result may lie from the C library's
};

class SinCos : public ::testing::TestWithParam<Range> {};

TEST_P(SinCos, AgreeWithTheCLibrary) {
    const Range& r = GetParam();
    double worst = 0;
    acrossRange(r.from, r.to, [&](double x) {
        const auto [sin, cos] = portableSinCos(x);
        worst = std::max({worst, ulpsApart(sin, std::sin(x), x), ulpsApart(cos, std::cos(x), x)});
    });
    EXPECT_LE(worst, r.ulps);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SinCos,
                         ::testing::Values(Range{"tiny", -1e-6, 1e-6, 1}, Range{"quarter_turn", -1.6, 1.6, 2},
                                           Range{"two_turns", -12.6, 12.6, 2}, Range{"large", -1e6, 1e6, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

class Atan : public ::testing::TestWithParam<Range> {};

TEST_P(Atan, AgreesWithTheCLibrary) {
    const Range& r = GetParam();
    double worst = 0;
    acrossRange(r.from, r.to, [&](double x) { worst = std::max(worst, ulpsApart(portableAtan(x), std::atan(x), 0)); });
    EXPECT_LE(worst, r.ulps);
}

INSTANTIATE_TEST_SUITE_P(Ranges, Atan,
                         ::testing::Values(Range{"tiny", -1e-6, 1e-6, 1}, Range{"unit", -1, 1, 4},
                                           Range{"steep", -1e3, 1e3, 2}, Range{"huge", -1e300, 1e300, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// Bit for bit on every build: the cross and WebAssembly builds run this test too.
TEST(PortableTrig, GivesTheseBitsOnEveryBuild) {
    struct Bits {
        double x, sin, cos;
    };
    for (const Bits& b : {Bits{0x1.93ced2f0a5724p-1, 0x1.6b3a3e3cfd248p-1, 0x1.68d88de3367f5p-1},
                          Bits{0x1.0624dd2f1a9fcp-10, 0x1.0624da5218a62p-10, 0x1.ffffef390876cp-1},
                          Bits{0x1.8p+0, 0x1.feb7a9b2c6d8bp-1, 0x1.21bd54fc5f9a7p-4},
                          Bits{0x1.8p+1, 0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1},
                          Bits{-0x1.4p+1, -0x1.326af0dcfcabp-1, -0x1.9a2f7ef858b7dp-1},
                          Bits{0x1.86ap+16, 0x1.24daa9c527e96p-5, -0x1.ffac3841b3da8p-1}}) {
        EXPECT_EQ(portableSinCos(b.x).sin, b.sin) << b.x;
        EXPECT_EQ(portableSinCos(b.x).cos, b.cos) << b.x;
    }
    EXPECT_EQ(portableAtan(0.6), 0x1.14b1dd5f90cep-1);
}

TEST(PortableTrig, KeepsZerosAndTheEnds) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(portableSinCos(0).sin, 0);
    EXPECT_EQ(portableSinCos(0).cos, 1);
    EXPECT_TRUE(std::signbit(portableSinCos(-0.0).sin));
    EXPECT_TRUE(std::isnan(portableSinCos(inf).sin) && std::isnan(portableSinCos(nan).cos));
    EXPECT_EQ(portableAtan(inf), std::atan(inf));
    EXPECT_EQ(portableAtan(-inf), std::atan(-inf));
    EXPECT_TRUE(std::signbit(portableAtan(-0.0)));
    EXPECT_TRUE(std::isnan(portableAtan(nan)));
}

}  // namespace
}  // namespace manoeuvre
