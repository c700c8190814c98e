#include "sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace manoeuvre {

Sweep sweepOf(const Manoeuvre& m, const Pose& pose, Point centre, Turn turn) {
    Sweep sweep{centre, outline(m, pose), turn};
    for (Point& corner : sweep.corners) corner = minus(corner, centre);
    return sweep;
}

namespace {

// Whether w lies on the arc from v to end, counterclockwise and at most a quarter turn.
bool onArc(Point v, Point end, Point w) {
    return cross(v, w) >= 0 && cross(w, end) >= 0 && dot(v, w) >= 0 && dot(w, end) >= 0;
}

// The least and the greatest x of the candidates.
class Extent {
public:
    void add(double x) {
        low_ = std::min(low_, x);
        high_ = std::max(high_, x);
    }
    std::optional<Span> span() const {
        if (low_ > high_) return std::nullopt;
        return Span{low_, high_};
    }

private:
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = -std::numeric_limits<double>::infinity();
};

// Relative to the turn's centre: the band's edges at y = low and y = high.
struct Band {
    double low, high, slack;
};

// The corners of the body, and where its edges cross the band's edges, that lie in
// the band at one pose, when the body reaches into the band by more than the slack.
void poseCandidates(const std::array<Point, 4>& corners, const Band& band, Extent& extent) {
    double lowest = corners[0].y, highest = corners[0].y;
    for (const Point& p : corners) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    if (highest <= band.low + band.slack || lowest >= band.high - band.slack) return;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point p = corners[i], q = corners[(i + 1) % 4];
        if (band.low <= p.y && p.y <= band.high) extent.add(p.x);
        for (const double y : {band.low, band.high}) {
            if ((p.y < y) != (q.y < y)) extent.add(p.x + (q.x - p.x) * ((y - p.y) / (q.y - p.y)));
        }
    }
}

// A point's way on its circle about the centre, from v turned to end.
class Way {
public:
    Way(Point v, Turn turn) : from_(v), to_(turned(v, turn)) {
        const bool top = passes({0, 1}), bottom = passes({0, -1});
        lowest_ = bottom ? -radius() : std::min(from_.y, to_.y);
        highest_ = top ? radius() : std::max(from_.y, to_.y);
    }
    Point from() const { return from_; }
    Point to() const { return to_; }
    double lowest() const { return lowest_; }
    double highest() const { return highest_; }
    double radius() const {
        if (radius_ < 0) radius_ = std::sqrt(dot(from_, from_));
        return radius_;
    }
    bool passes(Point w) const { return onArc(from_, to_, w); }
    // Where it crosses the line at y, each with its x; none where it only grazes the
    // line within slack.
    template <class Use>
    void crossings(double y, double slack, Use use) const {
        if (y < lowest_ || y > highest_) return;
        const double chord = radius() * radius() - y * y;
        if (chord <= 2 * radius() * slack) return;
        const double half = std::sqrt(chord);
        for (const double x : {-half, half}) {
            if (passes({x, y})) use(x);
        }
    }

private:
    Point from_, to_;
    mutable double radius_ = -1;
    double lowest_ = 0, highest_ = 0;
};

// A corner on its way: where it is furthest along the road within the band, and where
// it crosses the band's edges while in the band on one side of the crossing.
void cornerCandidates(Point v, Turn turn, const Band& band, Extent& extent) {
    const Way way(v, turn);
    if (way.highest() < band.low || way.lowest() > band.high) return;
    if (band.low <= 0 && 0 <= band.high) {
        for (const double side : {-1.0, 1.0}) {
            if (way.passes({side, 0})) extent.add(side * way.radius());
        }
    }
    for (const double y : {band.low, band.high}) {
        way.crossings(y, band.slack, [&](double x) {
            // Turning counterclockwise, a point moves down where x < 0: into the band at
            // its upper edge, out of it at its lower edge.
            const Point w{x, y};
            const bool entering = (y == band.high) == (x < 0);
            const double moved = entering ? cross(w, way.to()) : cross(way.from(), w);
            if (moved > band.slack * way.radius()) extent.add(x);
        });
    }
}

// An edge's point nearest the centre, where the edge is tangent to that point's circle:
// where it crosses a band's edge the crossing of the edge lies furthest along the road.
void footCandidates(Point p, Point q, Turn turn, const Band& band, Extent& extent) {
    const Point along = minus(q, p);
    const double share = -dot(p, along) / dot(along, along);
    if (!(share >= 0 && share <= 1)) return;
    const Way way({p.x + share * along.x, p.y + share * along.y}, turn);
    for (const double y : {band.low, band.high}) {
        // Where the band's edge touches the circle, the crossing runs through its top or bottom.
        if (std::abs(std::abs(y) - way.radius()) <= band.slack) {
            if (way.passes({0, y})) extent.add(0);
            continue;
        }
        way.crossings(y, band.slack, [&](double x) { extent.add(x); });
    }
}

}  // namespace

Across acrossOf(const Sweep& sweep) {
    Across across{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const Point& v : sweep.corners) {
        const Way way(v, sweep.turn);
        across = {std::min(across.lowest, way.lowest()), std::max(across.highest, way.highest())};
    }
    return {sweep.centre.y + across.lowest, sweep.centre.y + across.highest};
}

std::optional<Span> spanWithin(const Sweep& sweep, double lowY, double highY, double slack) {
    const Band band{lowY - sweep.centre.y, highY - sweep.centre.y, slack};
    Extent extent;
    std::array<Point, 4> ends{};
    for (std::size_t i = 0; i < 4; ++i) ends[i] = turned(sweep.corners[i], sweep.turn);
    poseCandidates(sweep.corners, band, extent);
    poseCandidates(ends, band, extent);
    for (std::size_t i = 0; i < 4; ++i) {
        cornerCandidates(sweep.corners[i], sweep.turn, band, extent);
        footCandidates(sweep.corners[i], sweep.corners[(i + 1) % 4], sweep.turn, band, extent);
    }
    const std::optional<Span> span = extent.span();
    if (!span) return std::nullopt;
    return Span{sweep.centre.x + span->rearmost, sweep.centre.x + span->foremost};
}

}  // namespace manoeuvre
