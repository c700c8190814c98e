#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawn_manoeuvre.h"

namespace sketch {

// A rectangle on the screen, in the drawing's px, y downwards.
struct Rect {
    double left, top, right, bottom;
};

// Whether the two share more than an edge.
bool overlap(const Rect& a, const Rect& b);
// Whether inner lies within outer, its edges included.
bool contains(const Rect& outer, const Rect& inner);
// Whether the box reaches inside the circle; touching it from outside does not count.
bool meetsCircle(const Rect& box, Point centre, double radius);
// Whether the box and the convex quadrilateral (screen px) share any point.
bool meetsQuad(const Rect& box, const std::array<Point, 4>& quad);

enum class Anchor { Start, Middle, End };

// One line of a label: its text at (x, y), y its baseline, x where the anchor says.
struct Line {
    std::string text;
    double x, y;
    Anchor anchor;
    double font;
    bool bold;
};

// The room a line's glyphs take.
Rect boxOf(const Line& line);

// A label of one or more lines.
using Label = std::vector<Line>;

// Puts the labels where they are readable: inside the picture, clear of the poses'
// numbered markers and of each other, where asked also off the cars' bodies. Each
// label comes as a list of candidates, best first; the first that keeps every rule
// is taken, so that a label keeps its best place whenever that place is free.
class LabelPlacer {
public:
    explicit LabelPlacer(Rect picture) : picture_(picture) {}

    // The poses' three markers, and the five bodies of the poses and the parked cars;
    // a fourth marker or a sixth body throws std::out_of_range.
    void keepClearOf(Point centre, double radius) { markers_.at(markerCount_++) = {centre, radius}; }
    void avoid(const std::array<Point, 4>& body) { bodies_.at(bodyCount_++) = body; }
    // A label taken as it is, before the others: the title, the legend, the scale.
    void fix(const Label& label);

    // Takes the first candidate inside within (the picture when not given) and clear of
    // the markers and the labels taken, the first of those off the bodies when
    // offBodies; the first candidate when none is clear. Returns its index; throws
    // std::invalid_argument for no candidate.
    std::size_t choose(const std::vector<Label>& candidates, bool offBodies = false, std::optional<Rect> within = {});
    Label take(const std::vector<Label>& candidates, bool offBodies = false, std::optional<Rect> within = {}) {
        return candidates[choose(candidates, offBodies, within)];
    }

    // A label of one line with no other place to go, taken as take takes one.
    Label take(Line only);

    // Whether a label would keep the rules there.
    bool clear(const Label& label, const Rect& within) const;

private:
    bool onBody(const Label& label) const;

    Rect picture_;
    std::array<std::pair<Point, double>, 3> markers_{};
    std::size_t markerCount_ = 0;
    std::array<std::array<Point, 4>, 5> bodies_{};
    std::size_t bodyCount_ = 0;
    std::vector<Rect> taken_;
};

}  // namespace sketch
