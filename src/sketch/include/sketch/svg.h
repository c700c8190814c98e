#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "manoeuvre/manoeuvre.h"
#include "wording/facts.h"

namespace sketch {

using manoeuvre::Kerb;
using Language = wording::Language;

// Why a run has no drawing, in German.
class NoDrawing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Wide: about 1000 px of scene, as parkcalc writes it and a desktop shows it. Narrow:
// cropped to the manoeuvre, with the labels that do not fit the scene beneath it, as
// wide as the page shows it, so that its labels keep their size on any phone.
enum class Layout { Wide, Narrow };

struct DrawingOptions {
    Kerb kerb = Kerb::Right;
    Language language = Language::German;
    Layout layout = Layout::Wide;
    bool animated = false;  // with a car of class "moving-car" for the page to move
    double narrowWidth = 400;  // px across the narrow layout
};

// The animation of the moving car, in the drawing's own units: for each frame the
// transform of the car's group, translate(x y) rotate(degrees), along the model's
// path at about even steps of distance, from the arrival to the end.
struct Motion {
    std::vector<double> frames;  // x, y, degrees of frame after frame
    // The frame at each phase's end: exactly the drawing's poses 1, 2 and 3.
    std::array<std::size_t, 3> phaseEnds;
    // The front wheels' rotation in degrees within the car's group during each phase:
    // the kerb side's, then the road side's.
    std::array<double, 6> wheels;
};

struct Drawing {
    std::string svg;
    Motion motion;
};

// A standalone SVG of the run's manoeuvre to scale, seen from above: the road, the
// kerb, both parked cars and the space, one's own car with its wheels at the start,
// at the switch point and at the end, the path of the middle of its rear axle with the
// direction of travel, dimension lines for the space, the start and the gap d, and a
// scale bar in metres, labelled with the guide's own figures; where the manoeuvre has
// clearances (manoeuvre::clearancesOf), the road width it needs, how far it reaches
// over the kerb, and the front car's corner where the full-lock arc comes down on it.
// The same bytes in every locale. Throws NoDrawing unless the run ended on the normal path, and when the
// dimensions are too large to draw.
Drawing manoeuvreDrawing(const calc::ParkingInputs& inputs, const calc::Working& working,
                         const DrawingOptions& options = {});

// The drawing alone, as parkcalc writes it.
std::string manoeuvreSvg(const calc::ParkingInputs& inputs, const calc::Working& working, Kerb kerb = Kerb::Right);

}  // namespace sketch
