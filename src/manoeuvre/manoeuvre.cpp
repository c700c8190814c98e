#include "manoeuvre/manoeuvre.h"

#include <algorithm>

#include "portable_trig.h"
#include "with_turn.h"

namespace manoeuvre {

NoManoeuvre::NoManoeuvre(Reason reason)
    : std::runtime_error(reason == Reason::NotACar ? "no manoeuvre: the run ended on a path without one"
                                                   : "no manoeuvre: the run failed before its last figure"),
      reason_(reason) {}

namespace {

void requireNormalPath(const calc::Working& w) {
    if (w.path && *w.path != calc::Path::Normal) throw NoManoeuvre(NoManoeuvre::Reason::NotACar);
    if (!w.path || !w.turningDegrees) throw NoManoeuvre(NoManoeuvre::Reason::Unfinished);
}

// +1 where y points away from the kerb, -1 where it points towards it. Mirroring is a
// change of sign only, exact in floating point, so both sides have the same figures.
double across(Kerb kerb) { return kerb == Kerb::Left ? -1 : 1; }

Point mirrored(Point p) { return {p.x, -p.y}; }
Pose mirrored(Pose p) { return {mirrored(p.axle), -p.heading}; }
Box mirrored(Box b) { return {b.rear, b.front, -b.kerbSide, -b.roadSide}; }

// The pose at s on the right-hand side of the road, the centres given for that side.
Pose poseOnTheRight(const Manoeuvre& m, Point firstCentre, Point secondCentre, Point start, double s) {
    const auto& ends = m.phaseEnds;
    s = std::clamp(s, 0.0, ends[2]);
    if (s <= ends[0]) {
        return {{start.x - (ends[0] - s), start.y}, 0};
    }
    // Reversing, the rear swings towards the kerb round a centre on the kerb side, then
    // round one on the road side until the heading is back to 0. Each arc's share is a
    // fraction that is exactly 1 at its end, so that the heading is exactly alpha, then 0.
    if (s <= ends[1]) {
        const double heading = m.alpha * ((s - ends[0]) / (ends[1] - ends[0]));
        const SinCos turned = portableSinCos(heading);
        return {{firstCentre.x - m.radius * turned.sin, firstCentre.y + m.radius * turned.cos}, heading};
    }
    const double heading = m.alpha * (1 - (s - ends[1]) / (ends[2] - ends[1]));
    const SinCos turned = portableSinCos(heading);
    return {{secondCentre.x + m.radius * turned.sin, secondCentre.y - m.radius * turned.cos}, heading};
}

}  // namespace

Manoeuvre manoeuvreOf(const calc::ParkingInputs& in, const calc::Working& w, Kerb kerb) {
    requireNormalPath(w);
    Manoeuvre m = manoeuvreOf(in, w, portableSinCos(*w.alpha));
    if (kerb == Kerb::Left) {
        m.kerb = Kerb::Left;
        m.frontCar = mirrored(m.frontCar);
        m.rearCar = mirrored(m.rearCar);
        for (Pose* pose : {&m.arrival, &m.start, &m.switchPoint, &m.end}) *pose = mirrored(*pose);
        m.firstCentre = mirrored(m.firstCentre);
        m.secondCentre = mirrored(m.secondCentre);
    }
    return m;
}

Manoeuvre manoeuvreOf(const calc::ParkingInputs& in, const calc::Working& w, SinCos turned) {
    Manoeuvre m{};
    m.kerb = Kerb::Right;
    m.length = in.L;
    m.width = in.B;
    m.wheelbase = in.la;
    m.rearOverhang = in.L - in.la;
    m.gap = in.d;
    m.radius = *w.rm;
    m.travel = w.F->nearest;
    m.frontCar = {0, in.L, 0, in.B};
    m.spaceStart = -*w.Lmin;
    m.rearCar = {m.spaceStart - in.L, m.spaceStart, 0, in.B};
    // F - Lmin is the rear's offset in front of the parked car's rear, negative behind it.
    m.start = {{m.travel - *w.Lmin + m.rearOverhang, in.B + in.d + in.B / 2}, 0};
    m.firstCentre = {m.start.axle.x, m.start.axle.y - m.radius};
    turnBy(m, *w.alpha, turned);
    return m;
}

void turnBy(Manoeuvre& m, double alpha, SinCos turned) {
    m.alpha = alpha;
    const SecondArc second = secondArcOf(m, turned);
    m.secondCentre = second.centre;
    const double arc = m.radius * alpha;
    m.phaseEnds = {m.length, m.length + arc, m.length + 2 * arc};
    // What poseAt gives at the phases' ends, bit for bit: the heading there is exactly
    // alpha, then exactly 0.
    m.arrival = {{m.start.axle.x - m.length, m.start.axle.y}, 0};
    m.switchPoint = {{m.firstCentre.x - m.radius * turned.sin, m.firstCentre.y + m.radius * turned.cos}, alpha};
    m.end = second.end;
}

SecondArc secondArcOf(const Manoeuvre& m, SinCos turned) {
    // The second centre lies on the far side of the switch point, as far again.
    const Point centre{m.firstCentre.x - 2 * m.radius * turned.sin, m.firstCentre.y + 2 * m.radius * turned.cos};
    return {centre, {{centre.x, centre.y - m.radius}, 0}};
}

Pose poseAt(const Manoeuvre& m, double s) {
    const double side = across(m.kerb);
    const Pose right = poseOnTheRight(m, {m.firstCentre.x, side * m.firstCentre.y},
                                      {m.secondCentre.x, side * m.secondCentre.y},
                                      {m.start.axle.x, side * m.start.axle.y}, s);
    return m.kerb == Kerb::Left ? mirrored(right) : right;
}

FrontWheels frontWheels(const Manoeuvre& m, Phase phase) {
    if (phase == Phase::Straight) return {0, 0};
    // The inner wheel runs on the tighter circle: the kerb side's on the first arc.
    const double inner = portableAtan(m.wheelbase / (m.radius - m.width / 2));
    const double outer = portableAtan(m.wheelbase / (m.radius + m.width / 2));
    // On the right the first arc's centre lies towards -y, so the wheels point there.
    const double towards = (phase == Phase::FullLock ? -1 : 1) * across(m.kerb);
    return phase == Phase::FullLock ? FrontWheels{towards * inner, towards * outer}
                                    : FrontWheels{towards * outer, towards * inner};
}

std::array<Point, 4> outline(const Manoeuvre& m, const Pose& pose) {
    const double ahead = m.length - m.rearOverhang;
    const double side = across(m.kerb);
    const SinCos heading = portableSinCos(pose.heading);
    const double ux = heading.cos, uy = heading.sin;  // towards the front
    const double nx = -uy * side, ny = ux * side;                            // towards the road
    const auto at = [&](double along, double away) {
        return Point{pose.axle.x + ux * along + nx * away, pose.axle.y + uy * along + ny * away};
    };
    const double half = m.width / 2;
    return {at(-m.rearOverhang, -half), at(-m.rearOverhang, half), at(ahead, half), at(ahead, -half)};
}

}  // namespace manoeuvre
