#include "sketch/svg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "canvas.h"
#include "drawn_manoeuvre.h"
#include "label_plan.h"
#include "manoeuvre/clearances.h"
#include "marks.h"
#include "sheet.h"
#include "wording/drawing.h"

namespace sketch {

namespace {

const char* const kFont = "DejaVu Sans, Liberation Sans, Arial, sans-serif";
const char* const kInk = "#212529";
const char* const kOwn = "#1864ab";
const char* const kPath = "#c92a2a";
const char* const kAngle = "#5f3dc4";
constexpr int kFrames = 600;       // about, from the arrival to the end
constexpr int kPathSamples = 96;   // of the red path's two arcs

// Draws a label with the halo unless plain, style after the anchor's; one of several
// lines, which only a name inside its car has, plain in one text element.
void draw(Canvas& c, const Label& label, std::string_view style, bool plain = false) {
    const Line& first = label.front();
    if (label.size() > 1) {
        std::vector<std::tuple<double, double, std::string>> lines;
        for (const Line& line : label) lines.emplace_back(line.x, line.y, line.text);
        c.plainLines(lines, style);
    } else if (plain) {
        c.plainText(first.x, first.y, first.text, style);
    } else {
        c.text(first.x, first.y, first.text, style);
    }
}

std::string_view anchorName(Anchor anchor) {
    return anchor == Anchor::Start ? "start" : anchor == Anchor::End ? "end" : "middle";
}

void parkedCar(Canvas& c, const Box& car) {
    const double x1 = c.px(car.rear), x2 = c.px(car.front);
    const double top = std::min(c.py(car.kerbSide), c.py(car.roadSide));
    const double width = std::abs(x2 - x1), height = c.length(std::abs(car.roadSide - car.kerbSide));
    c.add(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="6" fill="#adb5bd" stroke="#495057" stroke-width="1.5"/>)~",
          c.number(std::min(x1, x2)), c.number(top), c.number(width), c.number(height));
}

// A parked car's name inside it, or beneath the kerb.
void carName(Canvas& c, const Sheet& s, const CarName& name, const Label& label) {
    if (name.beneath) {
        draw(c, label, fmt::format(R"~(text-anchor="{}" fill="{}")~", anchorName(label.front().anchor), kInk));
    } else {
        const std::string size = name.font == s.font ? "" : fmt::format(R"~( font-size="{}")~", name.font);
        draw(c, label, fmt::format(R"~(text-anchor="middle" fill="{}"{})~", kInk, size), true);
    }
}

// The road, the kerb and the pavement; the space and the cars on either side of it.
void road(Canvas& c, const Sheet& s, const Manoeuvre& m) {
    const double width = s.metrics.width;
    c.add(R"~(<rect width="100%" height="100%" fill="#ffffff"/>)~");
    c.add(R"~(<rect x="0" y="{}" width="{}" height="{}" fill="#e9ecef"/>)~", c.number(s.top - s.font),
          c.number(width), c.number(s.kerb - s.top + s.font));
    c.add(R"~(<rect x="0" y="{}" width="{}" height="{}" fill="#f1e9da"/>)~", c.number(s.kerb), c.number(width),
          c.number(s.height - s.kerb));
    c.line(0, s.kerb, width, s.kerb, R"~(stroke="#495057" stroke-width="4")~");
    c.add(R"~(<polygon points="{}" fill="#fff3bf" stroke="#e67700" stroke-width="1.5" stroke-dasharray="6 4"/>)~",
          c.points(std::initializer_list<Point>{
              {m.spaceStart, 0}, {m.spaceStart, m.frontCar.roadSide}, {0, m.frontCar.roadSide}, {0, 0}}));
    parkedCar(c, m.rearCar);
    parkedCar(c, m.frontCar);
}

// The transform of one's own car's group at a pose: its rear axle's middle, its heading.
struct Placement {
    double x, y, degrees;
};

Placement placementOf(const Canvas& c, const Pose& pose) {
    return {c.px(pose.axle.x), c.py(pose.axle.y), c.screenDegrees(pose.heading)};
}

// One's own car in its group's frame: x ahead, y across; rear wheels on the rear axle,
// front wheels on the front axle, each front wheel in a group of its own to be steered.
void ownCar(Canvas& c, const Manoeuvre& m, const Sheet& sheet, Placement at, FrontWheels steer,
            std::string_view group, std::string_view body) {
    const double s = c.length(1);
    const double rear = -m.rearOverhang * s, ahead = m.wheelbase * s;
    const double half = m.width / 2 * s;
    c.add(R"~(<g {} transform="translate({} {}) rotate({})">)~", group, c.number(at.x), c.number(at.y),
          fmt::format("{:.2f}", at.degrees));
    c.add(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" {}/>)~", c.number(rear), c.number(-half),
          c.number(m.length * s), c.number(m.width * s), c.number(std::min(m.length, m.width) * 0.08 * s), body);
    // The windscreen: wider towards the bonnet, which tells the front from the rear.
    const double back = ahead - m.length * 0.38 * s, front = ahead - m.length * 0.28 * s;
    c.add(R"~(<polygon points="{},{} {},{} {},{} {},{}" fill="{}" fill-opacity="0.75"/>)~", c.number(back),
          c.number(-half * 0.7), c.number(back), c.number(half * 0.7), c.number(front), c.number(half * 0.82),
          c.number(front), c.number(-half * 0.82), kOwn);
    const double tyre = tyreLength(m) * s, tread = m.width * 0.12 * s;
    const double wheelAcross = half - tread * 0.65;
    const std::string wheel =
        fmt::format(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="#343a40"/>)~", c.number(-tyre / 2),
                    c.number(-tread / 2), c.number(tyre), c.number(tread), c.number(tread / 3));
    for (const double side : {-1.0, 1.0}) {
        c.add(R"~(<g transform="translate(0 {})">{}</g>)~", c.number(side * wheelAcross), wheel);
    }
    // The group's y points towards the road where the picture is turned, to the kerb
    // where it is not; the wheels turn the other way round from the model's angles.
    const auto steered = [&](std::string_view name, double towardsRoad, double angle) {
        c.add(R"~(<g transform="translate({} {})"><g class="{}" transform="rotate({})">{}</g></g>)~", c.number(ahead),
              c.number(-c.turn() * towardsRoad), name, fmt::format("{:.2f}", -angle * 180 / std::numbers::pi), wheel);
    };
    steered("wheel-kerb", -wheelAcross, steer.kerbSide);
    steered("wheel-road", wheelAcross, steer.roadSide);
    // The rear axle, whose middle draws the path.
    c.add(R"~(<line x1="0" y1="{}" x2="0" y2="{}" stroke="{}" stroke-width="1.5"/>)~", c.number(-half),
          c.number(half), kOwn);
    c.add(R"~(<circle r="{}" fill="{}"/>)~", c.number(sheet.metrics.stroke * 2), kPath);
    c.add("</g>");
}

// The poses where the guide stops the car, lightly, with the way between: straight on
// in grey, back on the two arcs in red, arrows in the direction of travel; the turn at
// the switch point against the direction of the road; the moving car when animated.
void ownWay(Canvas& c, const Sheet& s, const Manoeuvre& m, bool animated) {
    const std::string ghost = fmt::format(
        R"~(fill="#1c7ed6" fill-opacity="0.12" stroke="{}" stroke-width="{}" stroke-dasharray="7 5")~", kOwn,
        s.metrics.stroke);
    // Each pose's wheels as the driver steers from it.
    ownCar(c, m, s, placementOf(c, m.start), frontWheels(m, Phase::FullLock), R"~(class="pose-1")~", ghost);
    ownCar(c, m, s, placementOf(c, m.switchPoint), frontWheels(m, Phase::CounterLock), R"~(class="pose-2")~", ghost);
    ownCar(c, m, s, placementOf(c, m.end), frontWheels(m, Phase::Straight), R"~(class="pose-3")~", ghost);

    c.line(c.px(m.arrival.axle.x), c.py(m.arrival.axle.y), c.px(m.start.axle.x), c.py(m.start.axle.y),
           R"~(stroke="#868e96" stroke-width="2.5" stroke-dasharray="8 5")~");
    const double reversing = m.phaseEnds[2] - m.phaseEnds[0];
    std::vector<Point> path;
    for (int i = 0; i <= kPathSamples; ++i) {
        path.push_back(poseAt(m, m.phaseEnds[0] + reversing * i / kPathSamples).axle);
    }
    c.add(R"~(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.5"/>)~", c.points(path), kPath);
    const double arrow = s.font * 0.8;
    const Pose forward = poseAt(m, m.phaseEnds[0] * 0.55);
    c.arrowHead(c.px(forward.axle.x), c.py(forward.axle.y), c.screenDegrees(forward.heading), arrow, "#868e96");
    for (const double share : {0.22, 0.5, 0.8}) {
        const Pose back = poseAt(m, m.phaseEnds[0] + reversing * share);
        c.arrowHead(c.px(back.axle.x), c.py(back.axle.y), c.screenDegrees(back.heading + std::numbers::pi), arrow,
                    kPath);
    }

    const Point& pivot = m.switchPoint.axle;
    const double bend = m.wheelbase * 0.6, heading = m.switchPoint.heading;
    c.line(c.px(pivot.x), c.py(pivot.y), c.px(pivot.x + m.wheelbase), c.py(pivot.y),
           fmt::format(R"~(stroke="{}" stroke-width="1.5" stroke-dasharray="4 3")~", kAngle));
    c.add(R"~(<path d="M {},{} A {} {} 0 0 {} {},{}" fill="none" stroke="{}" stroke-width="1.5"/>)~",
          c.number(c.px(pivot.x + bend)), c.number(c.py(pivot.y)), c.number(c.length(bend)),
          c.number(c.length(bend)), c.turn() > 0 ? 0 : 1, c.number(c.px(pivot.x + bend * std::cos(heading))),
          c.number(c.py(pivot.y + bend * std::sin(heading))), kAngle);

    if (animated) {
        const std::string solid = fmt::format(R"~(fill="#a5d8ff" stroke="{}" stroke-width="{}")~", kOwn,
                                              s.metrics.stroke);
        ownCar(c, m, s, placementOf(c, m.arrival), frontWheels(m, Phase::Straight), R"~(class="moving-car")~",
               solid);
    }
}

std::string bold(const char* colour) {
    return fmt::format(R"~(text-anchor="middle" font-weight="bold" fill="{}")~", colour);
}

// The dimensions with the guide's figures: the space, the turn, the start offset
// above one's own car, the gap d beside the parked car where the two overlap.
void dimensions(Canvas& c, const Sheet& s, const Manoeuvre& m, const LabelPlan& plan) {
    const double f = s.font;
    c.line(c.px(m.spaceStart), s.kerb, c.px(m.spaceStart), s.spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.line(c.px(0), s.kerb, c.px(0), s.spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.dimension(c.px(m.spaceStart), c.px(0), s.spaceLine, f * 0.6);
    draw(c, plan.space, bold(kInk));

    draw(c, plan.angle, bold(kAngle));

    const double startRear = m.start.axle.x - m.rearOverhang;
    const double roadSide = m.start.axle.y + c.turn() * m.width / 2;
    c.line(c.px(0), c.py(m.frontCar.roadSide), c.px(0), plan.offsetLine - 6,
           fmt::format(R"~(stroke="{}" stroke-dasharray="3 3")~", kInk));
    c.line(c.px(startRear), c.py(roadSide), c.px(startRear), plan.offsetLine - 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.dimension(c.px(0), c.px(startRear), plan.offsetLine, f * 0.6);
    draw(c, plan.offset, bold(kInk));

    if (m.gap > 0) {
        const double y1 = c.py(m.frontCar.roadSide), y2 = c.py(m.start.axle.y - c.turn() * m.width / 2);
        c.verticalDimension(plan.gapLine, y1, y2, f * 0.5);
        const Line& gap = plan.gap.front();
        const std::string size = gap.font == s.font ? "" : fmt::format(R"~( font-size="{}")~", gap.font);
        draw(c, plan.gap, fmt::format(R"~(text-anchor="{}" fill="{}"{})~", anchorName(gap.anchor), kInk, size));
    }
}

void marker(Canvas& c, const Sheet& s, Point at, int number) {
    c.add(R"~(<circle cx="{}" cy="{}" r="{}" fill="#ffffff" stroke="{}" stroke-width="1.5"/>)~", c.number(at.x),
          c.number(at.y), c.number(s.metrics.marker), kOwn);
    c.plainText(at.x, at.y + s.font * 0.36, fmt::format("{}", number), bold(kOwn));
}

// The numbered poses, "Ihr Auto" with the first.
void poseNumbers(Canvas& c, const Sheet& s, const LabelPlan& plan) {
    const std::string ownStyle = fmt::format(R"~(font-weight="bold" fill="{}")~", kOwn);
    marker(c, s, plan.markers[0], 1);
    if (s.wide) {
        draw(c, plan.ownCar, ownStyle);
    } else {
        draw(c, plan.ownCar, fmt::format(R"~(text-anchor="{}" {})~", anchorName(plan.ownCar.front().anchor), ownStyle));
    }
    marker(c, s, plan.markers[1], 2);
    marker(c, s, plan.markers[2], 3);
}

// The lines beneath the title, each with whether it is in the path's red: the steps in
// the wide layout, then what the red path and its arrows are.
std::vector<std::pair<std::string, bool>> legendOf(const wording::DrawingWords& words, Layout layout,
                                                   const calc::Working& w) {
    if (layout == Layout::Narrow) {
        const auto [path, arrows] = words.shortPathKey();
        return {{path, true}, {arrows, true}};
    }
    const auto [start, steps] = words.steps(*w.startOffset, *w.side, *w.turningDegrees);
    return {{start, false}, {steps, false}, {words.pathKey(), true}};
}

// The title with the legend above the scene, the scale bar and the kerb's name below.
void margins(Canvas& c, const Sheet& s, const LabelPlan& plan) {
    const double f = s.font, left = s.metrics.margin;
    draw(c, plan.title, fmt::format(R"~(font-size="{}" font-weight="bold" fill="{}")~", s.metrics.titleFont, kInk));
    for (std::size_t i = 0; i < plan.legend.size(); ++i) {
        draw(c, plan.legend[i], fmt::format(R"~(fill="{}")~", s.legend[i].second ? kPath : "#343a40"));
    }
    draw(c, plan.kerb, R"~(text-anchor="end" fill="#495057")~");

    const double segment = c.length(plan.scaleMetres * 1000), y = s.bottom + f * 0.6;
    for (int i = 0; i < 2; ++i) {
        c.add(R"~(<rect x="{}" y="{}" width="{}" height="8" fill="{}" stroke="{}" stroke-width="1"/>)~",
              c.number(left + i * segment), c.number(y), c.number(segment), i == 0 ? kInk : "#ffffff", kInk);
    }
    for (const Label& mark : plan.scale) draw(c, mark, R"~(text-anchor="middle")~");
}

// The frames of the moving car: about even steps of distance, each phase's end exactly.
Motion motionOf(const Canvas& c, const Manoeuvre& m) {
    Motion motion{};
    const double step = m.phaseEnds[2] / kFrames;
    const auto add = [&](double s) {
        const Placement p = placementOf(c, poseAt(m, s));
        motion.frames.insert(motion.frames.end(), {p.x, p.y, p.degrees});
    };
    add(0);
    double begin = 0;
    std::size_t frames = 0;
    for (std::size_t phase = 0; phase < 3; ++phase) {
        const double end = m.phaseEnds[phase];
        const auto steps = static_cast<std::size_t>(std::max(1.0, std::ceil((end - begin) / step)));
        for (std::size_t i = 1; i < steps; ++i) {
            add(begin + (end - begin) * static_cast<double>(i) / static_cast<double>(steps));
        }
        add(end);
        frames += steps;
        motion.phaseEnds[phase] = frames;
        const FrontWheels wheels = frontWheels(m, static_cast<Phase>(phase));
        motion.wheels[2 * phase] = -wheels.kerbSide * 180 / std::numbers::pi;
        motion.wheels[2 * phase + 1] = -wheels.roadSide * 180 / std::numbers::pi;
        begin = end;
    }
    return motion;
}

}  // namespace

Drawing manoeuvreDrawing(const calc::ParkingInputs& in, const calc::Working& w, const DrawingOptions& options) {
    const Manoeuvre m = drawnManoeuvre(in, w, options.kerb);
    const wording::DrawingWords words(options.language, options.kerb);
    const Sheet sheet = sheetOf(m, words, options, legendOf(words, options.layout, w));
    Canvas c(sheet.scale, sheet.originX, sheet.originY, options.kerb);
    LabelPlacer placer({0, 0, sheet.metrics.width, sheet.height});
    const LabelPlan plan = planLabels(c, sheet, m, words, w, placer);
    road(c, sheet, m);
    ownWay(c, sheet, m, options.animated);
    if (const auto clearances = manoeuvre::clearancesOf(in, w)) {
        const MarkRoom room{sheet.metrics.width, sheet.metrics.margin, sheet.font, sheet.metrics.stroke, sheet.kerb,
                            sheet.spaceLine, sheet.wide};
        clearanceMarks(c, room, m, *clearances, words, placer);
    }
    // The labels last, above everything they might share a place with, the moving car too.
    carName(c, sheet, sheet.rearName, plan.rearName);
    carName(c, sheet, sheet.frontName, plan.frontName);
    dimensions(c, sheet, m, plan);
    poseNumbers(c, sheet, plan);
    margins(c, sheet, plan);

    if (!c.drawable()) {
        throw NoDrawing("Keine Zeichnung, denn die Maße sind zu groß zum Zeichnen.");
    }
    Drawing drawing;
    if (options.animated) drawing.motion = motionOf(c, m);
    drawing.svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        R"~(<svg xmlns="http://www.w3.org/2000/svg" role="img" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )~"
        R"~(font-family="{2}" font-size="{3}" font-weight="normal">)~"
        "\n<title>{4}</title>\n{5}</svg>\n",
        c.number(sheet.metrics.width), c.number(sheet.height), kFont, sheet.font, words.description(*w.minimumSpace),
        c.body());
    return drawing;
}

std::string manoeuvreSvg(const calc::ParkingInputs& in, const calc::Working& w, Kerb kerb) {
    return manoeuvreDrawing(in, w, {.kerb = kerb}).svg;
}

}  // namespace sketch
