#include "sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace manoeuvre {

Sweep sweepOf(const Manoeuvre& m, const Pose& pose, Point centre, Turn turn) {
    std::array<Point, 4> corners = outline(m, pose);
    for (Point& corner : corners) corner = minus(corner, centre);
    return {centre, corners, turn,
            {Way(corners[0], turn), Way(corners[1], turn), Way(corners[2], turn), Way(corners[3], turn)}};
}

namespace {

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

// Where way crosses the line at y, each with its x; none where it only grazes the line
// within slack.
template <class Use>
void crossings(const Way& way, double y, double slack, Use use) {
    if (y < way.lowest() || y > way.highest()) return;
    const double chord = way.radius() * way.radius() - y * y;
    if (chord <= 2 * way.radius() * slack) return;
    const double half = std::sqrt(chord);
    for (const double x : {-half, half}) {
        if (way.passes({x, y})) use(x);
    }
}

// A corner on its way: where it is furthest along the road within the band, and where
// it crosses the band's edges while in the band on one side of the crossing.
void cornerCandidates(const Way& way, const Band& band, Extent& extent) {
    if (way.highest() < band.low || way.lowest() > band.high) return;
    if (band.low <= 0 && 0 <= band.high) {
        if (way.passesLeft()) extent.add(-way.radius());
        if (way.passesRight()) extent.add(way.radius());
    }
    for (const double y : {band.low, band.high}) {
        crossings(way, y, band.slack, [&](double x) {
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
        crossings(way, y, band.slack, [&](double x) { extent.add(x); });
    }
}

}  // namespace

Across acrossOf(const Sweep& sweep) {
    Across across{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const Way& way : sweep.ways) {
        across = {std::min(across.lowest, way.lowest()), std::max(across.highest, way.highest())};
    }
    return {sweep.centre.y + across.lowest, sweep.centre.y + across.highest};
}

std::optional<Span> spanWithin(const Sweep& sweep, double lowY, double highY, double slack) {
    const Band band{lowY - sweep.centre.y, highY - sweep.centre.y, slack};
    Extent extent;
    const std::array<Point, 4> ends{sweep.ways[0].to(), sweep.ways[1].to(), sweep.ways[2].to(), sweep.ways[3].to()};
    poseCandidates(sweep.corners, band, extent);
    poseCandidates(ends, band, extent);
    for (std::size_t i = 0; i < 4; ++i) {
        cornerCandidates(sweep.ways[i], band, extent);
        footCandidates(sweep.corners[i], sweep.corners[(i + 1) % 4], sweep.turn, band, extent);
    }
    const std::optional<Span> span = extent.span();
    if (!span) return std::nullopt;
    return Span{sweep.centre.x + span->rearmost, sweep.centre.x + span->foremost};
}

}  // namespace manoeuvre
