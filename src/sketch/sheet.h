#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawn_manoeuvre.h"
#include "sketch/svg.h"
#include "wording/drawing.h"

namespace sketch {

struct Metrics {
    double width;      // of the whole drawing
    double margin;     // left and right
    double font;       // labels
    double titleFont;  // the title
    double marker;     // radius of the poses' numbered circles
    double stroke;     // of outlines
    double smallFont;  // the least a parked car's name may shrink to
};

// A tyre's length as drawn, in mm: 15 % of the car's length, at most 40 % of its width.
double tyreLength(const Manoeuvre& m);

// A parked car's name as drawn: its lines inside the car, or one line beneath the
// kerb where no name of it fits the car.
struct CarName {
    std::vector<std::string> lines;
    double font = 0;
    bool beneath = false;
};

// Where everything goes: the scene's scale and the rows of labels around it, from the
// top: the title and legend, room for the start's labels, the scene down to the kerb,
// the space's label and dimension line, the names that fit no car, the scale bar.
struct Sheet {
    Metrics metrics;
    bool wide;
    double font;
    double sceneWidth;  // millimetres across the picture
    double scale;
    double originX, originY;
    double top, kerb, spaceLabel, spaceLine, namesRow, bottom, height;
    std::vector<std::string> title;                    // its lines
    std::vector<std::pair<std::string, bool>> legend;  // its lines, each with whether it is red
    CarName rearName, frontName;
    bool twoRows;  // of names beneath
};

// The sheet for the manoeuvre in the options' layout, with the legend's lines (each
// with whether it is red) wrapped to the picture's width. A phone's drawing is cropped
// to the manoeuvre and shows as much of each parked car as its name needs.
Sheet sheetOf(const Manoeuvre& m, const wording::DrawingWords& words, const DrawingOptions& options,
              const std::vector<std::pair<std::string, bool>>& legend);

// The part of a parked car inside the picture, in screen x.
std::pair<double, double> visibleSpan(double x1, double x2, const Sheet& sheet);

// How far apart the lines of a label stand, baseline to baseline, in font sizes.
inline constexpr double kLineStep = 1.1;

}  // namespace sketch
