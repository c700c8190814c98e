#pragma once

#include "calc/working.h"
#include "manoeuvre/manoeuvre.h"
#include "sketch/svg.h"

namespace sketch {

// The drawing computes on the manoeuvre's geometry under its own names.
using manoeuvre::Box;
using manoeuvre::FrontWheels;
using manoeuvre::Manoeuvre;
using manoeuvre::Phase;
using manoeuvre::Point;
using manoeuvre::Pose;

// The run's manoeuvre, as manoeuvre::manoeuvreOf gives it. Throws NoDrawing, saying why
// in German, where that has none.
Manoeuvre drawnManoeuvre(const calc::ParkingInputs& inputs, const calc::Working& working, Kerb kerb);

}  // namespace sketch
