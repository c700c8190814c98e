/*
 * Measures the manoeuvre by brute force: it samples the car's outline along the path, clips the
 * polygons to a band and takes their extremes, and it steps a car out of a gap move by move.
 * Clipping rests on one half-plane cut, which the band, the overlap with a parked car and so the
 * collision test are built from. Results come from sampled poses, so their accuracy depends on the
 * number or size of the steps.
 */
#include "swept_poses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace manoeuvre::testing {

// Walks the edges in order, keeping corners on or inside the line and adding a point where an edge
// crosses it. A corner exactly on the line counts as no crossing, so it is not added twice. An
// empty polygon stays empty.
Polygon cut(const Polygon& polygon, Point normal, double offset) {
    Polygon kept;
    const auto side = [&](Point p) { return normal.x * p.x + normal.y * p.y - offset; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp <= 0) kept.push_back(p);
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
            // The crossing's place along the edge: with sp = -1 and sq = 3 it is -1 / -4 = 0.25.
            // Opposite signs keep the divisor from being zero.
            const double share = sp / (sp - sq);
            kept.push_back({p.x + share * (q.x - p.x), p.y + share * (q.y - p.y)});
        }
    }
    return kept;
}

Polygon withinBand(const Polygon& polygon, double low, double high) {
    // The lower limit y >= low is written as -y <= -low, the form that cut expects.
    return cut(cut(polygon, {0, 1}, high), {0, -1}, -low);
}

// Half the sum of the cross products of neighbouring corners. The absolute value makes the
// direction round the polygon irrelevant, and an empty polygon gives 0.
double area(const Polygon& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

namespace {

// Gives steps + 1 outlines, as both ends are included; steps must be at least 1.
std::vector<Polygon> outlinesBetween(const Manoeuvre& m, double from, double to, int steps) {
    std::vector<Polygon> outlines;
    for (int i = 0; i <= steps; ++i) {
        const auto corners = outline(m, poseAt(m, from + (to - from) * i / steps));
        outlines.emplace_back(corners.begin(), corners.end());
    }
    return outlines;
}

}  // namespace

std::vector<Polygon> fullLockOutlines(const Manoeuvre& m, int steps) {
    return outlinesBetween(m, m.phaseEnds[0], m.phaseEnds[1], steps);
}

std::vector<Polygon> counterLockOutlines(const Manoeuvre& m, int steps) {
    return outlinesBetween(m, m.phaseEnds[1], m.phaseEnds[2], steps);
}

double highest(const std::vector<Polygon>& outlines) {
    double y = -INFINITY;
    for (const Polygon& polygon : outlines) {
        for (const Point& p : polygon) y = std::max(y, p.y);
    }
    return y;
}

double lowest(const std::vector<Polygon>& outlines) {
    double y = INFINITY;
    for (const Polygon& polygon : outlines) {
        for (const Point& p : polygon) y = std::min(y, p.y);
    }
    return y;
}

std::optional<Reach> reachWithinBand(const std::vector<Polygon>& outlines, double width, double depth) {
    std::optional<Reach> reach;
    for (const Polygon& polygon : outlines) {
        double low = INFINITY, high = -INFINITY;
        for (const Point& p : polygon) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        // Skips outlines that only graze the band: with width 1800 and depth 1, those that stay
        // below 1 or above 1799. One that goes deeper is measured over the full band, not the
        // narrowed one.
        if (high <= depth || low >= width - depth) continue;
        for (const Point& p : withinBand(polygon, 0, width)) {
            if (!reach) reach = Reach{p.x, p.x};
            reach->rearmost = std::min(reach->rearmost, p.x);
            reach->foremost = std::max(reach->foremost, p.x);
        }
    }
    return reach;
}

namespace {

struct Car {
    Point axle;
    double heading;
};

Polygon bodyOf(const Manoeuvre& m, const Car& car) {
    const double ux = std::cos(car.heading), uy = std::sin(car.heading), half = m.width / 2;
    const auto at = [&](double along, double away) {
        return Point{car.axle.x + ux * along - uy * away, car.axle.y + uy * along + ux * away};
    };
    // The body ends at the front axle line. The corner order matters, since blocked reads corner 3
    // as the front on the kerb side.
    return {at(-m.rearOverhang, -half), at(-m.rearOverhang, half), at(m.wheelbase, half), at(m.wheelbase, -half)};
}

// The corner order is relied on by overlap, which reads the rear, the front and the width back
// from corners 0, 1 and 2.
Polygon box(double rear, double front, double width) { return {{rear, 0}, {front, 0}, {front, width}, {rear, width}}; }

Polygon overlap(Polygon body, const Polygon& parked) {
    const double rear = parked[0].x, front = parked[1].x, width = parked[2].y;
    body = withinBand(body, 0, width);
    return cut(cut(body, {1, 0}, front), {-1, 0}, -rear);
}

bool blocked(const Manoeuvre& m, const Car& car, const std::array<Polygon, 2>& parked) {
    const Polygon body = bodyOf(m, car);
    for (const Polygon& other : parked) {
        // Touching is allowed: the car starts with its rear against the parked car behind, and
        // rounding may leave a sliver of overlap.
        if (area(overlap(body, other)) > 1e-6) return true;
    }
    // The kerb-side wheels: beside the rear axle, and at the front kerb-side corner.
    const double rearWheel = car.axle.y - std::cos(car.heading) * m.width / 2;
    return rearWheel < -1e-9 || body[3].y < -1e-9;
}

}  // namespace

std::optional<int> steppedExitMoves(const Manoeuvre& m, double gap, double step) {
    const std::array<Polygon, 2> parked{box(0, m.length, m.width), box(-gap - m.length, -gap, m.width)};
    // Starts parallel at the kerb line, with the rear right against the car behind.
    Car car{{-gap + m.rearOverhang, m.width / 2}, 0};
    const double quarter = std::numbers::pi / 2, tight = 0.001 * std::numbers::pi / 180;
    bool lastTight = false;
    for (int count = 1; count <= 79; ++count) {
        // Odd moves go forward round a centre on the road side, even ones back round a centre on
        // the kerb side. Both turn the car the same way, so the heading never decreases.
        const double side = count % 2 == 1 ? 1 : -1;
        const Point centre{car.axle.x - side * m.radius * std::sin(car.heading),
                           car.axle.y + side * m.radius * std::cos(car.heading)};
        const auto turnedBy = [&](double angle) {
            const double c = std::cos(angle), s = std::sin(angle);
            const double x = car.axle.x - centre.x, y = car.axle.y - centre.y;
            return Car{{centre.x + c * x - s * y, centre.y + s * x + c * y}, car.heading + angle};
        };
        double turn = 0;
        bool touched = true;
        while (true) {
            // The step must be above zero or the turn would never grow. A pose is tested before it
            // is accepted, so turn stays at the last free angle.
            const double next = std::min(turn + step, quarter - car.heading);
            if (blocked(m, turnedBy(next), parked)) break;
            turn = next;
            if (car.heading + turn >= quarter) {
                touched = false;
                break;
            }
        }
        // Only a forward move that reaches a right angle to the road without touching counts as
        // out.
        if (side > 0 && !touched) return count;
        const bool isTight = turn < tight;
        // One move with hardly any turn is no proof of being stuck, as the next goes the other
        // way; two in a row are.
        if (isTight && lastTight) return std::nullopt;
        lastTight = isTight;
        car = turnedBy(turn);
    }
    return std::nullopt;
}

}  // namespace manoeuvre::testing
