#include <gtest/gtest.h>

#include "label_plan.h"

namespace sketch {
namespace {

// A segment of 1, 2 or 5 times a power of ten, the longest within a fifth of the scene.
TEST(ScaleBar, TakesTheLongestRoundSegmentWithinAFifth) {
    const struct {
        double sceneMillimetres, metres;
    } kCases[] = {
        {4999, 0.5}, {5000, 1}, {9999, 1}, {10000, 2}, {24999, 2}, {25000, 5}, {49999, 5}, {50000, 10},
    };
    for (const auto& c : kCases) EXPECT_EQ(scaleBarMetres(c.sceneMillimetres), c.metres) << c.sceneMillimetres;
}

}  // namespace
}  // namespace sketch
