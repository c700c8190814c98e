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
#include "manoeuvre/clearances.h"
#include "marks.h"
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

struct Metrics {
    double width;      // of the whole drawing
    double margin;     // left and right
    double font;       // labels
    double titleFont;  // the title
    double marker;     // radius of the poses' numbered circles
    double stroke;     // of outlines
};

Metrics metricsOf(const DrawingOptions& options) {
    if (options.layout == Layout::Wide) return {1080, 40, 18, 24, 14, 2};
    return {std::clamp(options.narrowWidth, 300.0, 1080.0), 12, 15, 18, 12, 1.5};
}

// About how wide a label is in the drawing's fonts.
double textWidth(std::string_view text, double font) {
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    return static_cast<double>(characters) * 0.56 * font;
}

double tyreLength(const Manoeuvre& m) { return std::min(m.length * 0.15, m.width * 0.4); }

// Where everything goes: the scene's scale and the rows of labels around it, from the
// top: the title and legend, room for the start's labels, the scene down to the kerb,
// the space's label and dimension line, the names that do not fit their cars, the
// scale bar.
struct Sheet {
    Metrics metrics;
    bool wide;
    double font;
    double sceneWidth;  // millimetres across the picture
    double scale;
    double originX, originY;
    double top, kerb, spaceLabel, spaceLine, namesRow, bottom, height;
    bool rearBeneath, frontBeneath, twoRows;
};

// The scene's extent along the screen's axes, in millimetres: rightwards and away
// from the kerb. A phone's drawing is cropped to the manoeuvre: the parked cars' near
// ends, the car coming in from the edge.
void extentOf(const Manoeuvre& m, bool wide, double turn, double& minX, double& maxX, double& maxAway) {
    std::vector<Point> extent;
    if (wide) {
        extent = {{m.rearCar.rear, 0}, {m.frontCar.front, 0}, {m.frontCar.front, m.frontCar.roadSide}};
        for (const Point& corner : outline(m, m.arrival)) extent.push_back(corner);
    } else {
        extent = {{m.spaceStart - 0.3 * m.length, 0}, {0.5 * m.length, m.frontCar.roadSide}};
    }
    // The front wheels reach half a tyre beyond the front, where the front axle is.
    const double reach = tyreLength(m) / 2;
    for (const Pose& pose : {m.start, m.switchPoint, m.end}) {
        const auto corners = outline(m, pose);
        extent.insert(extent.end(), corners.begin(), corners.end());
        for (const Point& front : {corners[2], corners[3]}) {
            extent.push_back({front.x + reach * std::cos(pose.heading), front.y + reach * std::sin(pose.heading)});
        }
    }
    minX = INFINITY, maxX = -INFINITY, maxAway = 0;
    for (const Point& p : extent) {
        minX = std::min(minX, turn * p.x);
        maxX = std::max(maxX, turn * p.x);
        maxAway = std::max(maxAway, turn * p.y);
    }
}

// The part of a parked car inside the picture, in screen x: a phone's crop cuts it.
std::pair<double, double> visibleSpan(const Canvas& c, const Sheet& sheet, const Box& car) {
    const double x1 = c.px(car.rear), x2 = c.px(car.front);
    return {std::max(std::min(x1, x2), 0.0), std::min(std::max(x1, x2), sheet.metrics.width)};
}

Sheet sheetOf(const Manoeuvre& m, const wording::DrawingWords& words, const DrawingOptions& options, std::size_t legendLines) {
    Sheet s{};
    const double turn = m.kerb == Kerb::Left ? -1 : 1;
    s.metrics = metricsOf(options);
    s.wide = options.layout == Layout::Wide;
    s.font = s.metrics.font;
    const double f = s.font;
    double minX = 0, maxX = 0, maxAway = 0;
    extentOf(m, s.wide, turn, minX, maxX, maxAway);
    s.sceneWidth = maxX - minX;
    s.scale = (s.metrics.width - 2 * s.metrics.margin) / s.sceneWidth;
    s.top = s.metrics.titleFont * 1.6 + static_cast<double>(legendLines) * f * 1.35 + f * (s.wide ? 2.2 : 3.6);
    s.originX = s.metrics.margin - minX * s.scale;
    s.originY = s.top + maxAway * s.scale;
    s.kerb = s.originY;
    s.spaceLabel = s.kerb + f * 1.35;
    s.spaceLine = s.kerb + f * 2.0;
    s.namesRow = s.spaceLine + f * 1.8;
    // Names that do not fit their cars go beneath the space's dimension line, on two
    // rows when they would meet on one.
    const Canvas scene(s.scale, s.originX, s.originY, m.kerb);
    const auto fitsInside = [&](const Box& car, std::string_view name) {
        const auto [left, right] = visibleSpan(scene, s, car);
        return textWidth(name, f) + s.metrics.margin / 2 < right - left;
    };
    s.rearBeneath = !fitsInside(m.rearCar, words.rearCar());
    s.frontBeneath = !fitsInside(m.frontCar, words.frontCar());
    s.twoRows = s.rearBeneath && s.frontBeneath &&
                textWidth(words.rearCar(), f) + textWidth(words.frontCar(), f) > s.metrics.width - 2 * s.metrics.margin - f;
    s.bottom = !s.rearBeneath && !s.frontBeneath ? s.spaceLine + f * 1.2 : s.namesRow + f * (s.twoRows ? 1.9 : 0.6);
    s.height = s.bottom + f * (s.wide ? 3.4 : 3.6);
    return s;
}

// A parked car with its name inside it, or beneath the kerb at belowY, at the end of
// the car away from the space.
void parkedCar(Canvas& c, const Sheet& sheet, const Box& car, double outerEnd, std::string_view name, bool beneath,
               double belowY) {
    const double x1 = c.px(car.rear), x2 = c.px(car.front);
    const double top = std::min(c.py(car.kerbSide), c.py(car.roadSide));
    const double width = std::abs(x2 - x1), height = c.length(std::abs(car.roadSide - car.kerbSide));
    c.add(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="6" fill="#adb5bd" stroke="#495057" stroke-width="1.5"/>)~",
          c.number(std::min(x1, x2)), c.number(top), c.number(width), c.number(height));
    if (!beneath) {
        const auto [left, right] = visibleSpan(c, sheet, car);
        c.plainText((left + right) / 2, top + height / 2 + sheet.font * 0.36, name,
                    fmt::format(R"~(text-anchor="middle" fill="{}")~", kInk));
        return;
    }
    const double outer = std::clamp(c.px(outerEnd), sheet.metrics.margin, sheet.metrics.width - sheet.metrics.margin);
    const double inner = outerEnd == car.rear ? x2 : x1;
    c.text(outer, belowY, name, fmt::format(R"~(text-anchor="{}" fill="{}")~", outer < inner ? "start" : "end", kInk));
}

// The road, the kerb and the pavement; the space and the cars on either side of it.
void road(Canvas& c, const Sheet& s, const Manoeuvre& m, const wording::DrawingWords& words) {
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
    parkedCar(c, s, m.rearCar, m.rearCar.rear, words.rearCar(), s.rearBeneath, s.namesRow);
    parkedCar(c, s, m.frontCar, m.frontCar.front, words.frontCar(), s.frontBeneath,
              s.twoRows ? s.namesRow + s.font * 1.3 : s.namesRow);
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
void dimensions(Canvas& c, const Sheet& s, const Manoeuvre& m, const wording::DrawingWords& words, const calc::Working& w) {
    const double f = s.font;
    c.line(c.px(m.spaceStart), s.kerb, c.px(m.spaceStart), s.spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.line(c.px(0), s.kerb, c.px(0), s.spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.dimension(c.px(m.spaceStart), c.px(0), s.spaceLine, f * 0.6);
    c.text((c.px(m.spaceStart) + c.px(0)) / 2, s.spaceLabel, words.space(*w.minimumSpace), bold(kInk));

    const Point& pivot = m.switchPoint.axle;
    const double halfTurn = m.switchPoint.heading / 2, labelAt = m.wheelbase * 0.6 * 1.35;
    c.text(c.px(pivot.x + labelAt * std::cos(halfTurn)), c.py(pivot.y + labelAt * std::sin(halfTurn)) + f * 0.36,
           words.angle(*w.turningDegrees), bold(kAngle));

    const double startRear = m.start.axle.x - m.rearOverhang;
    const double roadSide = m.start.axle.y + c.turn() * m.width / 2;
    const double offsetLine = c.py(roadSide) - f * 1.1;
    c.line(c.px(0), c.py(m.frontCar.roadSide), c.px(0), offsetLine - 6,
           fmt::format(R"~(stroke="{}" stroke-dasharray="3 3")~", kInk));
    c.line(c.px(startRear), c.py(roadSide), c.px(startRear), offsetLine - 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.dimension(c.px(0), c.px(startRear), offsetLine, f * 0.6);
    c.text((c.px(0) + c.px(startRear)) / 2, offsetLine - f * 0.45, words.offset(*w.startOffset, *w.side), bold(kInk));

    if (m.gap > 0) {
        const double from = std::max(startRear, 0.0), to = std::min(startRear + m.length, m.length);
        const double x = c.px(from < to ? (from + 2 * to) / 3 : startRear);
        const double y1 = c.py(m.frontCar.roadSide), y2 = c.py(m.start.axle.y - c.turn() * m.width / 2);
        c.verticalDimension(x, y1, y2, f * 0.5);
        const bool roomRight = s.metrics.width - x > x;
        c.text(x + (roomRight ? 1 : -1) * f * 0.5, (y1 + y2) / 2 + f * 0.36, words.gap(m.gap),
               fmt::format(R"~(text-anchor="{}" fill="{}")~", roomRight ? "start" : "end", kInk));
    }
}

// Where a pose's number goes: the middle of the car's body, upright.
Point middleOf(const Canvas& c, const Manoeuvre& m, const Pose& pose) {
    const double along = (m.wheelbase - m.rearOverhang) / 2;
    return {c.px(pose.axle.x + along * std::cos(pose.heading)), c.py(pose.axle.y + along * std::sin(pose.heading))};
}

void marker(Canvas& c, const Sheet& s, Point at, int number) {
    c.add(R"~(<circle cx="{}" cy="{}" r="{}" fill="#ffffff" stroke="{}" stroke-width="1.5"/>)~", c.number(at.x),
          c.number(at.y), c.number(s.metrics.marker), kOwn);
    c.plainText(at.x, at.y + s.font * 0.36, fmt::format("{}", number), bold(kOwn));
}

// The numbered poses, "Ihr Auto" with the first: beside its number where it fits, else
// above the car's front, a row above the start's dimension.
void poseNumbers(Canvas& c, const Sheet& s, const Manoeuvre& m, const wording::DrawingWords& words) {
    const double f = s.font;
    const Point first = middleOf(c, m, m.start);
    const std::string ownStyle = fmt::format(R"~(font-weight="bold" fill="{}")~", kOwn);
    if (s.wide) {
        const double left = first.x - (textWidth(words.ownCar(), f) + f * 0.4) / 2;
        marker(c, s, {left, first.y}, 1);
        c.text(left + s.metrics.marker + f * 0.3, first.y + f * 0.36, words.ownCar(), ownStyle);
    } else {
        marker(c, s, first, 1);
        const double rear = c.px(m.start.axle.x - m.rearOverhang);
        const double front = c.px(m.start.axle.x - m.rearOverhang + m.length);
        const double above = c.py(m.start.axle.y + c.turn() * m.width / 2) - f * 2.85;
        c.text(front, above, words.ownCar(), fmt::format(R"~(text-anchor="{}" {})~", front > rear ? "end" : "start",
                                                         ownStyle));
    }
    marker(c, s, middleOf(c, m, m.switchPoint), 2);
    marker(c, s, middleOf(c, m, m.end), 3);
}

// The longest of 1, 2 or 5 times a power of ten metres that fits about a fifth of the picture.
double scaleBarMetres(double sceneMillimetres) {
    const double wanted = sceneMillimetres / 5000;
    double step = std::pow(10, std::floor(std::log10(wanted)));
    for (double factor : {5.0, 2.0, 1.0}) {
        if (step * factor <= wanted) return step * factor;
    }
    return step;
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
void margins(Canvas& c, const Sheet& s, const wording::DrawingWords& words, const std::vector<std::pair<std::string, bool>>& legend) {
    const double f = s.font, left = s.metrics.margin;
    c.text(left, s.metrics.titleFont * 1.4, words.title(),
           fmt::format(R"~(font-size="{}" font-weight="bold" fill="{}")~", s.metrics.titleFont, kInk));
    double lineY = s.metrics.titleFont * 1.4 + f * 1.45;
    for (const auto& [text, red] : legend) {
        c.text(left, lineY, text, fmt::format(R"~(fill="{}")~", red ? kPath : "#343a40"));
        lineY += f * 1.35;
    }
    c.text(s.metrics.width - left, s.wide ? s.spaceLabel : s.bottom + f * 1.9, words.kerb(),
           R"~(text-anchor="end" fill="#495057")~");

    const double step = scaleBarMetres(s.sceneWidth);
    const double segment = c.length(step * 1000), y = s.bottom + f * 0.6;
    for (int i = 0; i < 2; ++i) {
        c.add(R"~(<rect x="{}" y="{}" width="{}" height="8" fill="{}" stroke="{}" stroke-width="1"/>)~",
              c.number(left + i * segment), c.number(y), c.number(segment), i == 0 ? kInk : "#ffffff", kInk);
    }
    for (int i = 0; i <= 2; ++i) {
        c.text(left + i * segment, y + 8 + f * 1.2, i == 0 ? "0" : words.metres(step * i), R"~(text-anchor="middle")~");
    }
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
    const auto legend = legendOf(words, options.layout, w);
    const Sheet sheet = sheetOf(m, words, options, legend.size());
    Canvas c(sheet.scale, sheet.originX, sheet.originY, options.kerb);
    road(c, sheet, m, words);
    ownWay(c, sheet, m, options.animated);
    if (const auto clearances = manoeuvre::clearancesOf(in, w)) {
        const MarkRoom room{sheet.metrics.width, sheet.metrics.margin, sheet.font, sheet.metrics.stroke, sheet.kerb,
                            sheet.spaceLine, sheet.wide};
        clearanceMarks(c, room, m, *clearances, words);
    }
    // The labels last, above everything they might share a place with.
    dimensions(c, sheet, m, words, w);
    poseNumbers(c, sheet, m, words);
    margins(c, sheet, words, legend);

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
