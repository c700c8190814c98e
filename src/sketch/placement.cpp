/*
 * Places labels greedily: each line of text becomes a box from its font metrics, and a label takes
 * the first candidate whose boxes stay in the picture and miss the markers and the boxes already
 * taken. Each choice adds its own boxes to those, so the order of calls decides which label gets
 * first pick. Markers and taken boxes rule a place out, while car bodies only make it second best.
 */
#include "placement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "text_metrics.h"

namespace sketch {

// Strict comparisons let boxes share an edge: one ending at 10 and one starting at 10 do not
// overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Clamping the centre to the box gives the box's nearest point. For a box from 0 to 10 both ways,
// centre (13, 14) and radius 5, 9 + 16 < 25 fails, so touching does not count.
bool meetsCircle(const Rect& box, Point centre, double radius) {
    const double dx = centre.x - std::clamp(centre.x, box.left, box.right);
    const double dy = centre.y - std::clamp(centre.y, box.top, box.bottom);
    return dx * dx + dy * dy < radius * radius;
}

// Holds for convex quadrilaterals only, with corners in order round the outline.
bool meetsQuad(const Rect& box, const std::array<Point, 4>& quad) {
    const std::array<Point, 4> corners{{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                        {box.left, box.bottom}}};
    // Separating axes: the box's two and the quadrilateral's four edge normals.
    std::array<Point, 6> axes{{{1, 0}, {0, 1}}};
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Point& a = quad[i];
        const Point& b = quad[(i + 1) % quad.size()];
        // The edge turned by 90 degrees. It needs no unit length, as both shapes' projections
        // scale alike.
        axes[i + 2] = {a.y - b.y, b.x - a.x};
    }
    for (const Point& axis : axes) {
        const auto project = [&](const auto& points) {
            double low = INFINITY, high = -INFINITY;
            for (const Point& p : points) {
                const double t = p.x * axis.x + p.y * axis.y;
                low = std::min(low, t);
                high = std::max(high, t);
            }
            return std::pair{low, high};
        };
        const auto [boxLow, boxHigh] = project(corners);
        const auto [quadLow, quadHigh] = project(quad);
        if (boxHigh <= quadLow || quadHigh <= boxLow) return false;
    }
    return true;
}

Rect boxOf(const Line& line) {
    const double width = TextMetrics::width(line.text, line.font, line.bold);
    const double left = line.anchor == Anchor::Start ? line.x
                        : line.anchor == Anchor::End ? line.x - width
                                                     : line.x - width / 2;
    // The line's y is its baseline, and y grows downwards.
    return {left, line.y - TextMetrics::ascent(line.font), left + width, line.y + TextMetrics::descent(line.font)};
}

// Takes the boxes without checking them, so fixed labels may overlap.
void LabelPlacer::fix(const Label& label) {
    for (const Line& line : label) taken_.push_back(boxOf(line));
}

bool LabelPlacer::clear(const Label& label, const Rect& within) const {
    for (const Line& line : label) {
        const Rect box = boxOf(line);
        if (!contains(within, box) || !contains(picture_, box)) return false;
        for (std::size_t i = 0; i < markerCount_; ++i) {
            if (meetsCircle(box, markers_[i].first, markers_[i].second)) return false;
        }
        for (const Rect& other : taken_) {
            if (overlap(box, other)) return false;
        }
    }
    return true;
}

bool LabelPlacer::onBody(const Label& label) const {
    for (const Line& line : label) {
        for (std::size_t i = 0; i < bodyCount_; ++i) {
            if (meetsQuad(boxOf(line), bodies_[i])) return true;
        }
    }
    return false;
}

Label LabelPlacer::take(Line only) {
    Label label{std::move(only)};
    fix(label);
    return label;
}

std::size_t LabelPlacer::choose(const std::vector<Label>& candidates, bool offBodies, std::optional<Rect> within) {
    if (candidates.empty()) throw std::invalid_argument("no place for a label");
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!clear(candidates[i], within.value_or(picture_))) continue;
        if (!offBodies || !onBody(candidates[i])) {
            chosen = i;
            break;
        }
        // Remembers the first clear place on a body, while the search goes on for one off the
        // bodies.
        if (!chosen) chosen = i;
    }
    // With no clear candidate the first is used regardless, so callers put their preferred place
    // first.
    fix(candidates[chosen.value_or(0)]);
    return chosen.value_or(0);
}

}  // namespace sketch
