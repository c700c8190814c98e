#pragma once

#include <array>
#include <stdexcept>

#include "calc/working.h"

namespace sketch {

// Why a run has no drawing, in German: only a run that ended on the normal path has one.
class NoDrawing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Road coordinates in millimetres: x along the kerb in the direction the car faces at
// the start, y across the road away from the kerb. The parked cars' kerb side lies on
// y = 0, the rear of the car parked on the right at x = 0.
struct Point {
    double x;
    double y;
};

// One's own car: the middle of its rear axle, and its heading in radians (0 along the
// road; positive turns the front away from the kerb).
struct Pose {
    Point axle;
    double heading;
};

// A parked car, parallel to the kerb.
struct Box {
    double rear;   // x of its rear
    double front;  // x of its front
    double kerbSide;
    double roadSide;
};

// The manoeuvre the guide describes, drawn with the model's own assumptions: both
// parked cars as long and as wide as one's own, in line at the kerb; no front
// overhang, so the rear axle lies L - la from the rear; two arcs of radius rm.
struct Manoeuvre {
    double length;        // L
    double width;         // B
    double rearOverhang;  // L - la, from the rear to the rear axle
    double radius;        // rm
    double alpha;         // each arc turns the car by it
    double travel;        // F, covered along the road by the two arcs
    Box frontCar;         // the car parked on the right, in front of the space
    Box rearCar;          // the car behind the space
    double spaceStart;    // -Lmin
    Pose start;           // parallel, side d beside the car parked on the right
    Pose switchPoint;     // turned by alpha: counter-steer from here
    Pose end;             // parallel again
    Point firstCentre;    // of the arc from the start to the switch point
    Point secondCentre;   // of the arc from the switch point to the end
};

// The geometry of the run's manoeuvre, in plain double (it is drawn, not printed).
// Throws NoDrawing unless working is that of a run that ended on the normal path.
Manoeuvre manoeuvreOf(const calc::ParkingInputs& inputs, const calc::Working& working);

// Where the car is at progress t along the path: 0 the start, 1 the switch point,
// 2 the end, the arcs passed through evenly in between.
Pose poseAt(const Manoeuvre& m, double t);

// The corners of the car at a pose: rear kerb side, rear road side, front road side,
// front kerb side.
std::array<Point, 4> outline(const Manoeuvre& m, const Pose& pose);

}  // namespace sketch
