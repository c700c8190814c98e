#pragma once

#include <string>

#include "manoeuvre.h"

namespace sketch {

// A standalone SVG of the run's manoeuvre to scale, seen from above: the road, the
// kerb, both parked cars and the space, one's own car at the start, at the switch
// point and at the end, the path of the middle of its rear axle, dimension lines and
// a scale bar in metres, labelled in German with the guide's own figures. Throws
// NoDrawing as manoeuvreOf does, and when the dimensions are too large to draw.
std::string manoeuvreSvg(const calc::ParkingInputs& inputs, const calc::Working& working);

}  // namespace sketch
