#include "label_plan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text_metrics.h"

namespace sketch {

namespace {

Line line(std::string text, double x, double y, Anchor anchor, double font, bool bold = false) {
    return {std::move(text), x, y, anchor, font, bold};
}

// x for a label centred there, moved inwards as little as keeps it within the margins.
double withinMargins(double x, const std::string& text, double font, bool bold, const Sheet& s) {
    const double half = TextMetrics::width(text, font, bold) / 2;
    const double low = s.metrics.margin + half, high = s.metrics.width - s.metrics.margin - half;
    return low <= high ? std::clamp(x, low, high) : s.metrics.width / 2;
}

std::array<Point, 4> onScreen(const Canvas& c, const std::array<Point, 4>& corners) {
    std::array<Point, 4> screen{};
    for (std::size_t i = 0; i < corners.size(); ++i) screen[i] = {c.px(corners[i].x), c.py(corners[i].y)};
    return screen;
}

std::array<Point, 4> onScreen(const Canvas& c, const Box& car) {
    return onScreen(c, {{{car.rear, car.kerbSide}, {car.rear, car.roadSide}, {car.front, car.roadSide},
                         {car.front, car.kerbSide}}});
}

// The lines of a name stacked about middle, at x.
Label stacked(const std::vector<std::string>& lines, double x, double middle, double f) {
    Label label;
    const double first = middle - (static_cast<double>(lines.size()) - 1) * kLineStep * f / 2 + f * 0.36;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        label.push_back(line(lines[i], x, first + static_cast<double>(i) * kLineStep * f, Anchor::Middle, f));
    }
    return label;
}

// A parked car's name on the car, in the middle of the part shown or towards either
// end of it; beneath the kerb at belowY, at the car's end away from the space, where
// the sheet says so.
Label nameOf(const Canvas& c, const Sheet& s, const Box& car, const CarName& name, double outerEnd, double belowY,
             LabelPlacer& placer) {
    const double x1 = c.px(car.rear), x2 = c.px(car.front);
    if (name.beneath) {
        const double outer = std::clamp(c.px(outerEnd), s.metrics.margin, s.metrics.width - s.metrics.margin);
        const double inner = outerEnd == car.rear ? x2 : x1;
        const Label beneath{
            line(name.lines.front(), outer, belowY, outer < inner ? Anchor::Start : Anchor::End, name.font)};
        placer.fix(beneath);
        return beneath;
    }
    const double top = std::min(c.py(car.kerbSide), c.py(car.roadSide));
    const double height = c.length(std::abs(car.roadSide - car.kerbSide));
    const auto [left, right] = visibleSpan(x1, x2, s);
    double widest = 0;
    for (const std::string& text : name.lines) widest = std::max(widest, TextMetrics::width(text, name.font, false));
    const double pad = s.metrics.margin / 4;
    // A name that fills its car sits as low as it can, its last line's glyphs pad / 3
    // above the bottom, which leaves room for d's figure where it reaches into the car.
    const double centred = top + height / 2;
    const double lastLine = (static_cast<double>(name.lines.size()) - 1) * kLineStep * name.font / 2;
    const double lowest =
        std::max(centred, top + height - pad / 3 - TextMetrics::descent(name.font) - 0.36 * name.font - lastLine);
    const bool fills = height - TextMetrics::height(name.lines.size(), name.font, kLineStep) < s.font;
    std::vector<Label> candidates;
    for (const double middle : {fills ? lowest : centred, fills ? centred : lowest}) {
        for (const double x : {(left + right) / 2, left + pad + widest / 2, right - pad - widest / 2}) {
            candidates.push_back(stacked(name.lines, x, middle, name.font));
        }
    }
    return placer.take(candidates, false, Rect{left, top, right, top + height});
}

// The turn's figure by its arc: beyond the arc's middle first, then round the arc's
// pivot, outside it first, off the cars' bodies where it can be.
Label angleOf(const Canvas& c, const Sheet& s, const Manoeuvre& m, const std::string& text, LabelPlacer& placer) {
    const double f = s.font;
    const Point& pivot = m.switchPoint.axle;
    const double heading = m.switchPoint.heading, bend = m.wheelbase * 0.6;
    const auto at = [&](double radius, double share) {
        const double direction = heading * share;
        return Label{line(text, c.px(pivot.x + radius * std::cos(direction)),
                          c.py(pivot.y + radius * std::sin(direction)) + f * 0.36, Anchor::Middle, f, true)};
    };
    std::vector<Label> candidates{at(bend * 1.35, 0.5)};
    const double mmPerPx = 1 / c.length(1);
    for (const double radius : {bend + 1.4 * f * mmPerPx, bend - 1.4 * f * mmPerPx, bend + 2.4 * f * mmPerPx}) {
        for (const double share : {0.5, 0.25, 0.75, 0.0, 1.0, -0.25, 1.25}) candidates.push_back(at(radius, share));
    }
    return placer.take(candidates, true);
}

// d's figure beside its dimension line, which stands where the car at the start
// overlaps the parked car: its words where they find room, else its figure alone, in
// the smaller font at the last.
std::pair<Label, double> gapOf(const Canvas& c, const Sheet& s, const Manoeuvre& m,
                               const wording::DrawingWords& words, LabelPlacer& placer) {
    const double startRear = m.start.axle.x - m.rearOverhang;
    const double from = std::max(startRear, 0.0), to = std::min(startRear + m.length, m.length);
    const double y1 = c.py(m.frontCar.roadSide), y2 = c.py(m.start.axle.y - c.turn() * m.width / 2);
    std::vector<Label> candidates;
    std::vector<double> lines;
    const double small = s.metrics.smallFont;
    for (const auto& [text, f] : {std::pair{words.gap(m.gap), s.font}, std::pair{words.shortGap(m.gap), s.font},
                                  std::pair{words.shortGap(m.gap), small}}) {
        // In the middle between the cars, or raised clear of the parked car's name.
        for (const double y : {(y1 + y2) / 2 + f * 0.36, y1 - 1 - TextMetrics::descent(f)}) {
            for (const double share : {2.0 / 3, 1.0 / 3, 0.9, 0.1, 0.5}) {
                const double x = c.px(from < to ? from + (to - from) * share : startRear);
                // Towards the side with more room first, where the figure fits best.
                const bool roomRight = s.metrics.width - x > x;
                for (const bool right : {roomRight, !roomRight}) {
                    candidates.push_back(
                        {line(text, x + (right ? 1 : -1) * f * 0.5, y, right ? Anchor::Start : Anchor::End, f)});
                    lines.push_back(x);
                }
                if (from >= to) break;
            }
        }
    }
    const std::size_t chosen = placer.choose(candidates);
    return {candidates[chosen], lines[chosen]};
}

}  // namespace

double scaleBarMetres(double sceneMillimetres) {
    const double wanted = sceneMillimetres / 5000;
    double step = std::pow(10, std::floor(std::log10(wanted)));
    for (double factor : {5.0, 2.0, 1.0}) {
        if (step * factor <= wanted) return step * factor;
    }
    return step;
}

Point middleOf(const Canvas& c, const Manoeuvre& m, const Pose& pose) {
    const double along = (m.wheelbase - m.rearOverhang) / 2;
    return {c.px(pose.axle.x + along * std::cos(pose.heading)), c.py(pose.axle.y + along * std::sin(pose.heading))};
}

LabelPlan planLabels(const Canvas& c, const Sheet& s, const Manoeuvre& m, const wording::DrawingWords& words,
                     const calc::Working& w, LabelPlacer& placer) {
    const double f = s.font, left = s.metrics.margin, width = s.metrics.width;
    LabelPlan plan{};

    for (std::size_t i = 0; i < s.title.size(); ++i) {
        plan.title.push_back(line(s.title[i], left, s.metrics.titleFont * (1.4 + 1.25 * static_cast<double>(i)),
                                  Anchor::Start, s.metrics.titleFont, true));
    }
    double lineY = plan.title.back().y + f * 1.45;
    for (const auto& [text, red] : s.legend) {
        plan.legend.push_back({line(text, left, lineY, Anchor::Start, f)});
        lineY += f * 1.35;
    }
    plan.kerb = {line(words.kerb(), width - left, s.wide ? s.spaceLabel : s.bottom + f * 1.9, Anchor::End, f)};
    plan.scaleMetres = scaleBarMetres(s.sceneWidth);
    const double segment = c.length(plan.scaleMetres * 1000), scaleY = s.bottom + f * 0.6 + 8 + f * 1.2;
    for (std::size_t i = 0; i <= 2; ++i) {
        plan.scale[i] = {line(i == 0 ? "0" : words.metres(plan.scaleMetres * static_cast<double>(i)),
                              left + static_cast<double>(i) * segment, scaleY, Anchor::Middle, f)};
    }
    placer.fix(plan.title);
    for (const Label& legendLine : plan.legend) placer.fix(legendLine);
    placer.fix(plan.kerb);
    for (const Label& mark : plan.scale) placer.fix(mark);

    // "Ihr Auto" beside the first number where the picture is wide, else above the front.
    const Point first = middleOf(c, m, m.start);
    const std::string own = words.ownCar();
    const double rear = c.px(m.start.axle.x - m.rearOverhang);
    const double front = c.px(m.start.axle.x - m.rearOverhang + m.length);
    const double besideNumber = first.x - (TextMetrics::width(own, f, true) + f * 0.4) / 2;
    plan.markers = {s.wide ? Point{besideNumber, first.y} : first, middleOf(c, m, m.switchPoint),
                    middleOf(c, m, m.end)};
    for (const Point& marker : plan.markers) placer.keepClearOf(marker, s.metrics.marker);
    for (const Pose* pose : {&m.start, &m.switchPoint, &m.end}) placer.avoid(onScreen(c, outline(m, *pose)));
    placer.avoid(onScreen(c, m.rearCar));
    placer.avoid(onScreen(c, m.frontCar));

    plan.rearName = nameOf(c, s, m.rearCar, s.rearName, m.rearCar.rear, s.namesRow, placer);
    plan.frontName = nameOf(c, s, m.frontCar, s.frontName, m.frontCar.front,
                            s.twoRows ? s.namesRow + f * 1.3 : s.namesRow, placer);
    if (m.gap > 0) std::tie(plan.gap, plan.gapLine) = gapOf(c, s, m, words, placer);

    const std::string space = words.space(*w.minimumSpace);
    plan.space = placer.take(line(space, withinMargins((c.px(m.spaceStart) + c.px(0)) / 2, space, f, true, s),
                                  s.spaceLabel, Anchor::Middle, f, true));

    const double startRear = m.start.axle.x - m.rearOverhang;
    const double roadSide = m.start.axle.y + c.turn() * m.width / 2;
    plan.offsetLine = c.py(roadSide) - f * 1.1;
    const std::string offset = words.offset(*w.startOffset, *w.side);
    plan.offset = placer.take(line(offset, withinMargins((c.px(0) + c.px(startRear)) / 2, offset, f, true, s),
                                   plan.offsetLine - f * 0.45, Anchor::Middle, f, true));

    if (s.wide) {
        plan.ownCar = placer.take(line(own, besideNumber + s.metrics.marker + f * 0.3, first.y + f * 0.36,
                                       Anchor::Start, f, true));
    } else {
        const double above = c.py(roadSide) - f * 2.85;
        const Anchor towardsRear = front > rear ? Anchor::End : Anchor::Start;
        const double inside = front > rear ? std::min(front, width - left) : std::max(front, left);
        plan.ownCar = placer.take({{line(own, front, above, towardsRear, f, true)},
                                   {line(own, inside, above, towardsRear, f, true)}});
    }

    plan.angle = angleOf(c, s, m, words.angle(*w.turningDegrees), placer);
    return plan;
}

}  // namespace sketch
