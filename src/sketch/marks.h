#pragma once

#include "canvas.h"
#include "drawn_manoeuvre.h"
#include "manoeuvre/clearances.h"
#include "placement.h"
#include "wording/drawing.h"

namespace sketch {

// What the marks need of the drawing's layout, in screen pixels.
struct MarkRoom {
    double width;     // of the whole drawing
    double margin;    // left and right
    double font;      // of the labels
    double stroke;    // of outlines
    double kerbY;      // the kerb line
    double spaceLine;  // the space's dimension line beneath the kerb
    bool wide;         // whether labels beneath the kerb have room beside the space
};

// The manoeuvre's clearances drawn into the scene, beneath its labels: the road width
// it needs, a dashed line across the road dimensioned above the rear car; the body
// beyond the kerb where it reaches furthest, shaded and dimensioned, labelled beside
// the space where the layout is wide; and, when the full-lock arc comes down on the
// front car, that car's corner ringed, with a tooltip. Their labels take the places
// placer leaves them, after the guide's.
void clearanceMarks(Canvas& c, const MarkRoom& room, const Manoeuvre& m, const manoeuvre::Clearances& clearances,
                    const wording::DrawingWords& words, LabelPlacer& placer);

}  // namespace sketch
