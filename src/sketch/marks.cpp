#include "marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace sketch {

namespace {

const char* const kClearance = "#d9480f";
const char* const kContact = "#c92a2a";
constexpr int kSamples = 400;  // of the reversing, to find where the body reaches furthest

// How far a point lies from the kerb towards the road, whichever side the road is on.
double away(const Canvas& c, const Point& p) { return c.turn() * p.y; }

// The body at the pose of the reversing that reaches furthest beyond the kerb line.
std::array<Point, 4> deepestOutline(const Canvas& c, const Manoeuvre& m) {
    std::array<Point, 4> deepest = outline(m, m.start);
    double lowest = INFINITY;
    for (int i = 0; i <= kSamples; ++i) {
        const double s = m.phaseEnds[0] + (m.phaseEnds[2] - m.phaseEnds[0]) * i / kSamples;
        const auto corners = outline(m, poseAt(m, s));
        for (const Point& p : corners) {
            if (away(c, p) < lowest) {
                lowest = away(c, p);
                deepest = corners;
            }
        }
    }
    return deepest;
}

// The part of the outline beyond the kerb line (y = 0): the polygon clipped to it.
std::vector<Point> beyondTheKerb(const Canvas& c, const std::array<Point, 4>& corners) {
    std::vector<Point> part;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point p = corners[i], q = corners[(i + 1) % corners.size()];
        const bool pIn = away(c, p) < 0, qIn = away(c, q) < 0;
        if (pIn) part.push_back(p);
        if (pIn != qIn) {
            const double t = p.y / (p.y - q.y);
            part.push_back({p.x + (q.x - p.x) * t, 0});
        }
    }
    return part;
}

// A label's one line, its text anchored at (x, y) towards the side the anchor says.
Label markLabel(const std::string& text, double x, double y, bool towardsRight, double font) {
    return {Line{text, x, y, towardsRight ? Anchor::Start : Anchor::End, font, false}};
}

void draw(Canvas& c, const Label& label) {
    const Line& line = label.front();
    c.text(line.x, line.y, line.text,
           fmt::format(R"~(text-anchor="{}" fill="{}")~", line.anchor == Anchor::Start ? "start" : "end", kClearance));
}

void laneMark(Canvas& c, const MarkRoom& room, const Manoeuvre& m, std::int64_t laneWidth,
              const wording::DrawingWords& words, LabelPlacer& placer) {
    const double edge = c.py(m.frontCar.roadSide + c.turn() * static_cast<double>(laneWidth));
    const double roadSide = c.py(m.frontCar.roadSide);
    c.line(0, edge, room.width, edge, fmt::format(R"~(stroke="{}" stroke-width="1.5" stroke-dasharray="10 6")~", kClearance));
    // Above the rear car, in its visible part, away from the manoeuvre.
    const double near = c.px(m.rearCar.front), far = std::clamp(c.px(m.rearCar.rear), 0.0, room.width);
    const double x = std::clamp((near + 3 * far) / 4, room.margin, room.width - room.margin);
    c.verticalDimension(x, roadSide, edge, room.font * 0.5);
    // Just beneath the line, clear of the way in, which runs lower; else on the other
    // side of the dimension, or above the line.
    const bool towardsTheSpace = near > x;
    const std::string text = words.laneWidth(laneWidth);
    const double gap = room.font * 0.4;
    std::vector<Label> places;
    for (const double y : {edge + room.font * 1.3, edge - room.font * 0.5}) {
        for (const bool right : {towardsTheSpace, !towardsTheSpace}) {
            places.push_back(markLabel(text, x + (right ? gap : -gap), y, right, room.font));
        }
    }
    draw(c, placer.take(places));
}

void overKerbMark(Canvas& c, const MarkRoom& room, const Manoeuvre& m, std::int64_t rearOverKerb,
                  const wording::DrawingWords& words, LabelPlacer& placer) {
    const auto corners = deepestOutline(c, m);
    const std::vector<Point> part = beyondTheKerb(c, corners);
    if (part.empty()) return;
    c.add(R"~(<polygon points="{}" fill="{}" fill-opacity="0.6" stroke="{}" stroke-width="1"/>)~", c.points(part),
          kClearance, kClearance);
    const Point deepest = *std::min_element(part.begin(), part.end(),
                                            [&](const Point& a, const Point& b) { return away(c, a) < away(c, b); });
    const double x = c.px(deepest.x);
    c.verticalDimension(x, room.kerbY, c.py(deepest.y), room.font * 0.4);
    if (!room.wide) return;
    // On the row of the space's dimension line, beyond its end on the rear car's side,
    // beneath the kerb's name; else a row lower.
    const double spaceStart = c.px(m.spaceStart);
    const bool leftwards = spaceStart < c.px(0);
    const double gap = room.font * 0.5;
    const std::string text = words.overKerb(rearOverKerb);
    std::vector<Label> places;
    for (const double y : {room.spaceLine + room.font * 0.36, room.spaceLine + room.font * 1.6}) {
        places.push_back(markLabel(text, spaceStart + (leftwards ? -gap : gap), y, !leftwards, room.font));
    }
    draw(c, placer.take(places));
}

void contactMark(Canvas& c, const MarkRoom& room, const Manoeuvre& m, const manoeuvre::Clearances& clearances,
                 const wording::DrawingWords& words) {
    c.add(R"~(<g class="front-car-contact"><title>{}</title>)~", words.frontCarContact(clearances.minimumSafeDistance));
    c.add(R"~(<circle cx="{}" cy="{}" r="{}" fill="none" stroke="{}" stroke-width="{}"/>)~", c.number(c.px(0)),
          c.number(c.py(m.frontCar.roadSide)), c.number(room.font * 0.7), kContact, c.number(room.stroke * 1.5));
    c.add("</g>");
}

}  // namespace

void clearanceMarks(Canvas& c, const MarkRoom& room, const Manoeuvre& m, const manoeuvre::Clearances& clearances,
                    const wording::DrawingWords& words, LabelPlacer& placer) {
    laneMark(c, room, m, clearances.laneWidth, words, placer);
    if (clearances.rearOverKerb > 0) overKerbMark(c, room, m, clearances.rearOverKerb, words, placer);
    if (clearances.firstArcHitsFrontCar) contactMark(c, room, m, clearances, words);
}

}  // namespace sketch
