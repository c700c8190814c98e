#include "manoeuvre.h"

#include <algorithm>
#include <cmath>

namespace sketch {

namespace {

void requireNormalPath(const calc::Working& w) {
    if (w.path && *w.path != calc::Path::Normal) {
        throw NoDrawing("Keine Zeichnung, denn die Eingaben können keinem Auto entsprechen.");
    }
    if (!w.path || !w.turningDegrees) {
        throw NoDrawing("Keine Zeichnung, denn die Berechnung ist nicht zu Ende gekommen.");
    }
}

}  // namespace

Manoeuvre manoeuvreOf(const calc::ParkingInputs& in, const calc::Working& w) {
    requireNormalPath(w);
    Manoeuvre m{};
    m.length = in.L;
    m.width = in.B;
    m.rearOverhang = in.L - in.la;
    m.radius = *w.rm;
    m.alpha = *w.alpha;
    m.travel = w.F->nearest;
    m.frontCar = {0, in.L, 0, in.B};
    m.spaceStart = -*w.Lmin;
    m.rearCar = {m.spaceStart - in.L, m.spaceStart, 0, in.B};
    // F - Lmin is the rear's offset in front of the parked car's rear, negative behind it.
    m.start = {{m.travel - *w.Lmin + m.rearOverhang, in.B + in.d + in.B / 2}, 0};
    m.firstCentre = {m.start.axle.x, m.start.axle.y - m.radius};
    // The second centre lies on the far side of the switch point, as far again.
    m.secondCentre = {m.firstCentre.x - 2 * m.radius * std::sin(m.alpha),
                      m.firstCentre.y + 2 * m.radius * std::cos(m.alpha)};
    m.switchPoint = poseAt(m, 1);
    m.end = poseAt(m, 2);
    return m;
}

Pose poseAt(const Manoeuvre& m, double t) {
    // Reversing, the rear swings towards the kerb round a centre on the kerb side, then
    // round one on the road side until the heading is back to 0.
    if (t <= 1) {
        const double heading = m.alpha * t;
        return {{m.firstCentre.x - m.radius * std::sin(heading), m.firstCentre.y + m.radius * std::cos(heading)},
                heading};
    }
    const double heading = m.alpha * (2 - std::min(t, 2.0));
    return {{m.secondCentre.x + m.radius * std::sin(heading), m.secondCentre.y - m.radius * std::cos(heading)},
            heading};
}

std::array<Point, 4> outline(const Manoeuvre& m, const Pose& pose) {
    const double ahead = m.length - m.rearOverhang;
    const double ux = std::cos(pose.heading), uy = std::sin(pose.heading);  // towards the front
    const double nx = -uy, ny = ux;                                          // towards the road
    const auto at = [&](double along, double across) {
        return Point{pose.axle.x + ux * along + nx * across, pose.axle.y + uy * along + ny * across};
    };
    const double half = m.width / 2;
    return {at(-m.rearOverhang, -half), at(-m.rearOverhang, half), at(ahead, half), at(ahead, -half)};
}

}  // namespace sketch
