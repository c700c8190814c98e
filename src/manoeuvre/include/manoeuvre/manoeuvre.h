#pragma once

#include <array>
#include <stdexcept>

#include "calc/working.h"
#include "wording/facts.h"

namespace manoeuvre {

// Only a run that ended on the normal path has a manoeuvre. what() is for developers;
// the reason is for the words a user reads.
class NoManoeuvre : public std::runtime_error {
public:
    enum class Reason {
        NotACar,     // the run ended on another path: the inputs fit no car
        Unfinished,  // the calculation failed before its last figure
    };
    explicit NoManoeuvre(Reason reason);
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// The side of the road one parks on: the guide's right, or its mirror image for
// traffic on the left. The model is symmetric, so every figure is the same.
using Kerb = wording::Kerb;

// Road coordinates in millimetres: x along the kerb in the direction the car faces at
// the start, y across the road, away from the kerb on the right (towards it on the
// left). The parked cars' kerb side lies on y = 0; x = 0 is the back bumper of the
// parked car beside the start.
struct Point {
    double x;
    double y;
};

// One's own car: the middle of its rear axle, and its heading in radians (0 along the
// road; positive turns the front towards +y).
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

// The three parts of the way, in the guide's order: straight on to the start, back on
// full lock until turned by alpha, back on the opposite lock until parallel.
enum class Phase { Straight, FullLock, CounterLock };

// The front wheels' angles to the car's heading, in radians, as positive as a heading.
struct FrontWheels {
    double kerbSide;
    double roadSide;
};

// The manoeuvre the guide describes, drawn with the model's own assumptions: both
// parked cars as long and as wide as one's own, in line at the kerb; no front
// overhang, so the rear axle lies L - la from the rear and the front axle at the
// front; two arcs of radius rm.
struct Manoeuvre {
    Kerb kerb;
    double length;        // L
    double width;         // B
    double wheelbase;     // la
    double rearOverhang;  // L - la, from the rear to the rear axle
    double gap;           // d, from the car one stops beside
    double radius;        // rm
    double alpha;         // each arc turns the car by it
    double travel;        // F, covered along the road by the two arcs
    Box frontCar;         // the car one stops beside, in front of the space
    Box rearCar;          // the car behind the space
    double spaceStart;    // -Lmin
    Pose arrival;         // one car length before the start, where the straight run begins
    Pose start;           // parallel, side d beside the front car
    Pose switchPoint;     // turned by alpha: counter-steer from here
    Pose end;             // parallel again
    Point firstCentre;    // of the arc from the start to the switch point
    Point secondCentre;   // of the arc from the switch point to the end
    // The distance along the rear axle's path at the end of each phase.
    std::array<double, 3> phaseEnds;
};

// The geometry of the run's manoeuvre, from the run's own rm, Lmin, alpha and F, in
// doubles that every build computes to the same bit: basic operations, square roots
// and sines of the room's own, rounded alike everywhere (see CMakeLists.txt). Throws
// NoManoeuvre unless working is that of a run that ended on the normal path.
Manoeuvre manoeuvreOf(const calc::ParkingInputs& inputs, const calc::Working& working, Kerb kerb = Kerb::Right);

// Where the car is after the distance s along the path of the middle of its rear
// axle, from the arrival (0) to the end (phaseEnds[2]); s beyond either end is
// taken as that end. At each phase's end it is exactly start, switchPoint and end.
Pose poseAt(const Manoeuvre& m, double s);

// The front wheels during a phase: straight, then at full lock one way and the other,
// each wheel on its own circle round the centre of the arc (the outer one on R).
FrontWheels frontWheels(const Manoeuvre& m, Phase phase);

// The corners of the car at a pose: rear kerb side, rear road side, front road side,
// front kerb side.
std::array<Point, 4> outline(const Manoeuvre& m, const Pose& pose);

}  // namespace manoeuvre
