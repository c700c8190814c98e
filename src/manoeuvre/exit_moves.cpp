#include "exit_moves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "plane.h"
#include "sweep.h"

namespace manoeuvre {

namespace {

// sin(0.001°): a move that turns by less is no move.
constexpr double kTightSine = 1.7453292519057202e-05;
constexpr double kEndless = std::numeric_limits<double>::infinity();

// The car between moves: the middle of its rear axle and the unit vector it heads along.
struct Placement {
    Point axle;
    Point heading;
};

Point towardsTheRoad(Point heading) { return {-heading.y, heading.x}; }

// Rear kerb side, rear road side, front road side, front kerb side, as outline's.
std::array<Point, 4> cornersOf(const Manoeuvre& m, const Placement& p) {
    const Point back = scaled(-m.rearOverhang, p.heading), ahead = scaled(m.wheelbase, p.heading);
    const Point side = scaled(m.width / 2, towardsTheRoad(p.heading));
    const Point rear = plus(p.axle, back), front = plus(p.axle, ahead);
    return {minus(rear, side), plus(rear, side), plus(front, side), minus(front, side)};
}

// A straight edge relative to the turn's centre, as the line normal . w = offset with
// its outward unit normal, and the stretch of it along perp(normal) between its ends.
struct Edge {
    Point normal;
    double offset;
    double from, to;
};

Edge edgeOf(Point p, Point q, Point normal, Point centre) {
    const Point along = towardsTheRoad(normal);
    const Point a = minus(p, centre), b = minus(q, centre);
    const double ta = dot(along, a), tb = dot(along, b);
    return {normal, dot(normal, a), std::min(ta, tb), std::max(ta, tb)};
}

// A point relative to the turn's centre, with its distance from it.
struct OnCircle {
    Point at;
    double radius;
};

OnCircle onCircle(Point p, Point centre) {
    const Point at = minus(p, centre);
    return {at, std::sqrt(dot(at, at))};
}

// The first turns at which something meets something: the least so far, and whether
// it is a contact or the turn's end. Turns are kept as the cosine and sine times the
// squared radius of the point that makes them, which compare alike.
class FirstContact {
public:
    FirstContact(Turn limit, double slack) : first_(limit), slack_(slack) {}

    // A point turning counterclockwise about the centre, entering the solid behind
    // edge: on its circle it meets the edge's line where it moves against the normal.
    void movingPoint(const OnCircle& p, const Edge& edge) {
        if (const auto w = entry(p, edge, 1)) consider(p, {dot(p.at, *w), cross(p.at, *w)});
    }
    // A point fixed where the turning edge of the body meets it: relative to the body
    // it turns clockwise, so it enters where it moves against the normal that way.
    void fixedPoint(const OnCircle& p, const Edge& edge) {
        if (const auto w = entry(p, edge, -1)) consider(p, {dot(*w, p.at), cross(*w, p.at)});
    }

    Turn turn() const {
        const double length = std::sqrt(first_.cos * first_.cos + first_.sin * first_.sin);
        return {first_.cos / length, first_.sin / length};
    }
    bool touched() const { return touched_; }

private:
    std::optional<Point> entry(const OnCircle& p, const Edge& edge, double side) const {
        const double chord = p.radius * p.radius - edge.offset * edge.offset;
        if (chord <= 2 * p.radius * slack_) return std::nullopt;  // it misses the line, or grazes it
        // The crossing lies side * sqrt(chord) along the edge: most miss the edge, which
        // the squares tell without the root.
        const double near = side > 0 ? edge.from - slack_ : -(edge.to + slack_);
        const double far = side > 0 ? edge.to + slack_ : -(edge.from - slack_);
        if (far < 0 || chord > far * far || (near > 0 && chord < near * near)) return std::nullopt;
        const double along = side * std::sqrt(chord);
        if (along < edge.from - slack_ || along > edge.to + slack_) return std::nullopt;
        // At an end of the edge the point enters only if it moves on along the edge, not
        // past the end: along it the point moves by side * offset.
        const double onwards = side * edge.offset;
        if ((along <= edge.from + slack_ && onwards <= 0) || (along >= edge.to - slack_ && onwards >= 0)) {
            return std::nullopt;
        }
        const Point tangent = towardsTheRoad(edge.normal);
        return plus(scaled(edge.offset, edge.normal), scaled(along, tangent));
    }

    void consider(const OnCircle& p, Turn turn) {
        // A turn a hair below zero is a contact at once; one further back is behind the car.
        if (turn.cos <= 0 || turn.sin < -slack_ * p.radius) return;
        if (turn.sin < 0) turn = {1, 0};
        if (smaller(first_, turn)) return;
        first_ = turn;
        touched_ = true;
    }

    Turn first_;
    double slack_;
    bool touched_ = false;
};

struct ParkedCar {
    std::array<Point, 4> corners;  // counterclockwise
};

ParkedCar parkedCar(double rear, double front, double width) {
    return {{{{rear, 0}, {front, 0}, {front, width}, {rear, width}}}};
}

// Where a move ends, by how much it turned the car, and whether it stopped at a contact.
struct MoveEnd {
    Placement placement;
    Turn turn;
    bool touched;
};

// Turns the car about centre counterclockwise, as far as it goes: until its body meets
// a parked car, a kerb-side wheel reaches the kerb line, or it heads across the road.
MoveEnd move(const Manoeuvre& m, const Placement& p, Point centre, const std::array<ParkedCar, 2>& cars,
             double slack) {
    FirstContact contact({p.heading.y, p.heading.x}, slack);  // the turn to 90°
    const auto body = cornersOf(m, p);
    const Point heading = p.heading, road = towardsTheRoad(heading);
    const std::array<Edge, 4> bodyEdges{edgeOf(body[0], body[1], scaled(-1, heading), centre),
                                        edgeOf(body[1], body[2], road, centre),
                                        edgeOf(body[2], body[3], heading, centre),
                                        edgeOf(body[3], body[0], scaled(-1, road), centre)};
    std::array<OnCircle, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = onCircle(body[i], centre);
    for (const ParkedCar& car : cars) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Point p0 = car.corners[i], p1 = car.corners[(i + 1) % 4];
            const Point outward{p1.y - p0.y, p0.x - p1.x};  // the corners run counterclockwise
            const double length = std::sqrt(dot(outward, outward));
            const Edge edge = edgeOf(p0, p1, scaled(1 / length, outward), centre);
            for (const OnCircle& corner : corners) contact.movingPoint(corner, edge);
            const OnCircle parked = onCircle(p0, centre);
            for (const Edge& bodyEdge : bodyEdges) contact.fixedPoint(parked, bodyEdge);
        }
    }
    // The kerb-side wheels: beside the rear axle, and at the front kerb-side corner.
    const Edge kerb{{0, 1}, -centre.y, -kEndless, kEndless};
    contact.movingPoint(onCircle(minus(p.axle, scaled(m.width / 2, road)), centre), kerb);
    contact.movingPoint(corners[3], kerb);

    const Turn turn = contact.turn();
    Placement next{plus(centre, turned(minus(p.axle, centre), turn)), turned(heading, turn)};
    const double length = std::sqrt(dot(next.heading, next.heading));
    next.heading = contact.touched() ? scaled(1 / length, next.heading) : Point{0, 1};
    return {next, turn, contact.touched()};
}

}  // namespace

Moves movesToLeave(const Manoeuvre& m, double gap, int maximum, double slack) {
    if (!(gap > m.length)) return {Verdict::Impossible, 0};
    const std::array<ParkedCar, 2> cars{parkedCar(0, m.length, m.width), parkedCar(-gap - m.length, -gap, m.width)};
    Placement p{{-gap + m.rearOverhang, m.width / 2}, {1, 0}};
    bool lastWasTight = false;
    for (int count = 1; count <= maximum; ++count) {
        const bool forward = count % 2 == 1;
        // Forward on full lock away from the kerb the centre lies on the road side;
        // back on full lock towards it, on the kerb side. Either turns the car the same way.
        const Point centre = plus(p.axle, scaled(forward ? m.radius : -m.radius, towardsTheRoad(p.heading)));
        const MoveEnd end = move(m, p, centre, cars, slack);
        if (forward && !end.touched) return {Verdict::Fits, count};
        const bool tight = end.turn.sin < kTightSine;
        if (tight && lastWasTight) break;
        lastWasTight = tight;
        p = end.placement;
    }
    return {Verdict::TooTight, 0};
}

}  // namespace manoeuvre
