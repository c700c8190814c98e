#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/working.h"
#include "canvas.h"
#include "drawn_manoeuvre.h"
#include "placement.h"
#include "sheet.h"
#include "wording/drawing.h"

namespace sketch {

// Where each label of the drawing goes, decided before anything is drawn: the title,
// the legend and the scale where they always stand, then the poses' markers, then the
// labels in order of how little room they have, each clear of all before it.
struct LabelPlan {
    Label title;
    std::vector<Label> legend;  // a line each, as Sheet::legend
    Label kerb;
    double scaleMetres;         // one segment of the scale bar
    std::array<Label, 3> scale;  // beneath the bar's ends and middle
    std::array<Point, 3> markers;
    Label rearName, frontName;  // inside their cars unless the sheet puts them beneath
    Label space, offset, angle, ownCar, gap;
    double offsetLine;  // y of the start's dimension line
    double gapLine;     // x of d's dimension line
};

// The plan, each label taken from placer, which the picture's other labels take
// their places from afterwards.
LabelPlan planLabels(const Canvas& c, const Sheet& s, const Manoeuvre& m, const wording::DrawingWords& words,
                     const calc::Working& w, LabelPlacer& placer);

// One segment of the scale bar for a scene that wide: the longest of 1, 2 or 5 times a
// power of ten metres that fits about a fifth of it.
double scaleBarMetres(double sceneMillimetres);

// Where a pose's number goes: the middle of the car's body.
Point middleOf(const Canvas& c, const Manoeuvre& m, const Pose& pose);

}  // namespace sketch
