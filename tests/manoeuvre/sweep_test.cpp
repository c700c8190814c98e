#include "sweep.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace manoeuvre {
namespace {

// A way's tests of the circle's four axis points, told from the signs of its ends'
// coordinates, against the general test, onArc, for points on and off the axes, signed
// zeros among them, and turns from none to a quarter, exact in small integers.
TEST(Way, TellsTheAxisPointsAsTheGeneralTestDoes) {
    const double coordinates[] = {-3, -1, -0.0, 0, 1, 3};
    const Turn turns[] = {{1, 0}, {0.8, 0.6}, {0.6, 0.8}, {0, 1}};
    for (const Turn turn : turns) {
        for (const double x : coordinates) {
            for (const double y : coordinates) {
                const Way way({x, y}, turn);
                const Point from = way.from(), to = way.to();
                SCOPED_TRACE("from (" + std::to_string(x) + ", " + std::to_string(y) + ") by sine " +
                             std::to_string(turn.sin));
                EXPECT_EQ(way.passesLeft(), onArc(from, to, {-1, 0}));
                EXPECT_EQ(way.passesRight(), onArc(from, to, {1, 0}));
                EXPECT_EQ(way.lowest(), onArc(from, to, {0, -1}) ? -way.radius() : std::min(from.y, to.y));
                EXPECT_EQ(way.highest(), onArc(from, to, {0, 1}) ? way.radius() : std::max(from.y, to.y));
            }
        }
    }
}

}  // namespace
}  // namespace manoeuvre
