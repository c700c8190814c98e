#include "svg.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "labels.h"

namespace sketch {

namespace {

const char* const kFont = "DejaVu Sans, Liberation Sans, Arial, sans-serif";
const char* const kInk = "#212529";
const char* const kOwn = "#1864ab";
const char* const kPath = "#c92a2a";
const char* const kAngle = "#5f3dc4";
constexpr int kFrames = 600;  // about, from the arrival to the end

struct Metrics {
    double width;      // of the whole drawing
    double margin;     // left and right
    double font;       // labels
    double titleFont;  // the title
    double marker;     // radius of the poses' numbered circles
    double stroke;     // of outlines
};

Metrics metricsOf(Layout layout) {
    return layout == Layout::Wide ? Metrics{1080, 40, 18, 24, 14, 2} : Metrics{400, 12, 15, 18, 12, 1.5};
}

// About how wide a label is in the drawing's fonts, on the generous side.
double textWidth(std::string_view text, double font) {
    std::size_t characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    return static_cast<double>(characters) * 0.56 * font;
}

// Writes the elements in screen pixels. Scene points in millimetres are mapped with
// the road's y pointing up the picture; for the left-hand side of the road the
// picture is turned by half a turn, so that the kerb stays at the bottom and the
// labels stay upright.
class Canvas {
public:
    Canvas(double scale, double originX, double originY, Kerb kerb)
        : scale_(scale), originX_(originX), originY_(originY), turn_(kerb == Kerb::Left ? -1 : 1) {}

    double px(double x) const { return originX_ + turn_ * x * scale_; }
    double py(double y) const { return originY_ - turn_ * y * scale_; }
    double length(double mm) const { return mm * scale_; }
    double turn() const { return turn_; }

    // The direction of the model's angle on the screen, in degrees clockwise.
    double screenDegrees(double heading) const {
        // Adding 0 makes a -0 of a car along the road a 0, which prints without its sign.
        return std::atan2(-turn_ * std::sin(heading), turn_ * std::cos(heading)) * 180 / std::numbers::pi + 0.0;
    }

    // A coordinate's text, with one decimal; marks the drawing as not drawable
    // beyond any screen.
    std::string number(double v) {
        if (!std::isfinite(v) || std::abs(v) > 1e7) {
            finite_ = false;
            return "0";
        }
        return fmt::format("{:.1f}", v);
    }

    template <typename... Args>
    void add(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(body_), format, std::forward<Args>(args)...);
        body_.push_back('\n');
    }

    void line(double x1, double y1, double x2, double y2, std::string_view style) {
        add(R"~(<line x1="{}" y1="{}" x2="{}" y2="{}" {}/>)~", number(x1), number(y1), number(x2), number(y2), style);
    }

    // A label with a white halo, readable wherever the moving car passes.
    void text(double x, double y, std::string_view content, std::string_view style) {
        add(R"~(<text x="{}" y="{}" stroke="#ffffff" stroke-width="3" stroke-linejoin="round" paint-order="stroke" {}>{}</text>)~",
            number(x), number(y), style, content);
    }

    void plainText(double x, double y, std::string_view content, std::string_view style) {
        add(R"~(<text x="{}" y="{}" {}>{}</text>)~", number(x), number(y), style, content);
    }

    std::string points(const auto& scenePoints) {
        std::string list;
        for (const Point& p : scenePoints) {
            if (!list.empty()) list += ' ';
            list += number(px(p.x)) + "," + number(py(p.y));
        }
        return list;
    }

    // A filled triangle with its tip at (x, y), pointing in the screen direction degrees.
    void arrowHead(double x, double y, double degrees, double size, std::string_view fill) {
        const double a = degrees * std::numbers::pi / 180;
        const double bx = x - size * std::cos(a), by = y - size * std::sin(a);
        const double wx = -std::sin(a) * size * 0.45, wy = std::cos(a) * size * 0.45;
        add(R"~(<polygon points="{},{} {},{} {},{}" fill="{}"/>)~", number(x), number(y), number(bx + wx),
            number(by + wy), number(bx - wx), number(by - wy), fill);
    }

    bool drawable() const { return finite_; }
    std::string_view body() const { return {body_.data(), body_.size()}; }

private:
    double scale_, originX_, originY_, turn_;
    bool finite_ = true;
    fmt::memory_buffer body_;
};

// A dimension line between two screen x positions at height y, with arrows at both ends.
void dimension(Canvas& c, double x1, double x2, double y, double size) {
    c.line(x1, y, x2, y, fmt::format(R"~(stroke="{}" stroke-width="1.2")~", kInk));
    const bool outside = std::abs(x2 - x1) < 3 * size;  // arrows pointing inwards from outside
    c.arrowHead(x1, y, (x1 < x2) != outside ? 180 : 0, size, kInk);
    c.arrowHead(x2, y, (x1 < x2) != outside ? 0 : 180, size, kInk);
}

void verticalDimension(Canvas& c, double x, double y1, double y2, double size) {
    c.line(x, y1, x, y2, fmt::format(R"~(stroke="{}" stroke-width="1.2")~", kInk));
    const bool outside = std::abs(y2 - y1) < 3 * size;
    c.arrowHead(x, y1, (y1 < y2) != outside ? 270 : 90, size, kInk);
    c.arrowHead(x, y2, (y1 < y2) != outside ? 90 : 270, size, kInk);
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

void scaleBar(Canvas& c, const Labels& words, const Metrics& metrics, double sceneMillimetres, double x, double y) {
    const double step = scaleBarMetres(sceneMillimetres);
    const double segment = c.length(step * 1000);
    for (int i = 0; i < 2; ++i) {
        c.add(R"~(<rect x="{}" y="{}" width="{}" height="8" fill="{}" stroke="{}" stroke-width="1"/>)~",
              c.number(x + i * segment), c.number(y), c.number(segment), i == 0 ? kInk : "#ffffff", kInk);
    }
    for (int i = 0; i <= 2; ++i) {
        c.text(x + i * segment, y + 8 + metrics.font * 1.2, i == 0 ? "0" : words.metres(step * i),
               R"~(text-anchor="middle")~");
    }
}

// The transform of one's own car's group at a pose: its rear axle's middle, its heading.
struct Placement {
    double x, y, degrees;
};

Placement placementOf(Canvas& c, const Pose& pose) {
    return {c.px(pose.axle.x), c.py(pose.axle.y), c.screenDegrees(pose.heading)};
}

// One's own car in its group's frame: x ahead, y across; rear wheels on the rear axle,
// front wheels on the front axle, each front wheel in a group of its own to be steered.
void ownCar(Canvas& c, const Manoeuvre& m, const Metrics& metrics, Placement at, FrontWheels steer,
            std::string_view group, std::string_view body) {
    const double s = c.length(1);
    const double across = -c.turn() * s;  // towards the road
    const double rear = -m.rearOverhang * s, ahead = m.wheelbase * s;
    const double half = m.width / 2;
    c.add(R"~(<g {} transform="translate({} {}) rotate({})">)~", group, c.number(at.x), c.number(at.y),
          fmt::format("{:.2f}", at.degrees));
    c.add(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" {}/>)~", c.number(rear), c.number(-half * s),
          c.number(m.length * s), c.number(m.width * s), c.number(std::min(m.length, m.width) * 0.08 * s), body);
    // The windscreen: wider towards the bonnet, which tells the front from the rear.
    const double back = ahead - m.length * 0.38 * s, front = ahead - m.length * 0.28 * s;
    c.add(R"~(<polygon points="{},{} {},{} {},{} {},{}" fill="{}" fill-opacity="0.75"/>)~", c.number(back),
          c.number(-half * 0.7 * s), c.number(back), c.number(half * 0.7 * s), c.number(front),
          c.number(half * 0.82 * s), c.number(front), c.number(-half * 0.82 * s), kOwn);
    const double tyre = std::min(m.length * 0.15, m.width * 0.4) * s, tread = m.width * 0.12 * s;
    const double wheelAcross = (half * s - tread * 0.65);
    const auto wheel = [&] {
        return fmt::format(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="{}" fill="#343a40"/>)~",
                           c.number(-tyre / 2), c.number(-tread / 2), c.number(tyre), c.number(tread),
                           c.number(tread / 3));
    };
    for (const double side : {-1.0, 1.0}) {
        c.add(R"~(<g transform="translate({} {})">{}</g>)~", c.number(0), c.number(side * wheelAcross), wheel());
    }
    const auto steered = [&](std::string_view name, double away, double angle) {
        c.add(R"~(<g transform="translate({} {})"><g class="{}" transform="rotate({})">{}</g></g>)~", c.number(ahead),
              c.number(away * across / s), name, fmt::format("{:.2f}", -angle * 180 / std::numbers::pi), wheel());
    };
    steered("wheel-kerb", -wheelAcross, steer.kerbSide);
    steered("wheel-road", wheelAcross, steer.roadSide);
    // The rear axle, whose middle draws the path.
    c.add(R"~(<line x1="0" y1="{}" x2="0" y2="{}" stroke="{}" stroke-width="1.5"/>)~", c.number(-half * s),
          c.number(half * s), kOwn);
    c.add(R"~(<circle r="{}" fill="{}"/>)~", c.number(metrics.stroke * 2), kPath);
    c.add("</g>");
}

// Where a pose's number goes: the middle of the car's body, upright.
Point middleOf(Canvas& c, const Manoeuvre& m, const Pose& pose) {
    const double along = (m.wheelbase - m.rearOverhang) / 2;
    return {c.px(pose.axle.x + along * std::cos(pose.heading)), c.py(pose.axle.y + along * std::sin(pose.heading))};
}

void marker(Canvas& c, const Metrics& metrics, double x, double y, int number) {
    c.add(R"~(<circle cx="{}" cy="{}" r="{}" fill="#ffffff" stroke="{}" stroke-width="1.5"/>)~", c.number(x),
          c.number(y), c.number(metrics.marker), kOwn);
    c.add(R"~(<text x="{}" y="{}" text-anchor="middle" font-weight="bold" fill="{}">{}</text>)~", c.number(x),
          c.number(y + metrics.font * 0.36), kOwn, number);
}

bool fitsInside(const Canvas& c, const Metrics& metrics, const Box& car, std::string_view name) {
    return textWidth(name, metrics.font) + metrics.margin / 2 < c.length(std::abs(car.front - car.rear));
}

// A parked car with its name inside it, or beneath the kerb at belowY, at the end of
// the car away from the space.
void parkedCar(Canvas& c, const Metrics& metrics, const Box& car, double outerEnd, std::string_view name,
               bool beneath, double belowY) {
    const double x1 = c.px(car.rear), x2 = c.px(car.front);
    const double top = std::min(c.py(car.kerbSide), c.py(car.roadSide));
    const double width = std::abs(x2 - x1), height = c.length(std::abs(car.roadSide - car.kerbSide));
    c.add(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="6" fill="#adb5bd" stroke="#495057" stroke-width="1.5"/>)~",
          c.number(std::min(x1, x2)), c.number(top), c.number(width), c.number(height));
    if (!beneath) {
        c.plainText((x1 + x2) / 2, top + height / 2 + metrics.font * 0.36, name,
               fmt::format(R"~(text-anchor="middle" fill="{}")~", kInk));
        return;
    }
    const double outer = std::clamp(c.px(outerEnd), metrics.margin, metrics.width - metrics.margin);
    const double inner = outerEnd == car.rear ? x2 : x1;
    c.text(outer, belowY, name, fmt::format(R"~(text-anchor="{}" fill="{}")~", outer < inner ? "start" : "end", kInk));
}

// The frames of the moving car: about even steps of distance, each phase's end exactly.
Motion motionOf(Canvas& c, const Manoeuvre& m) {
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
        for (std::size_t i = 1; i < steps; ++i) add(begin + (end - begin) * static_cast<double>(i) / static_cast<double>(steps));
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
    const Manoeuvre m = manoeuvreOf(in, w, options.kerb);
    const Labels words(options.language, options.kerb);
    const Metrics metrics = metricsOf(options.layout);
    const bool wide = options.layout == Layout::Wide;
    const double f = metrics.font;
    const double turn = options.kerb == Kerb::Left ? -1 : 1;

    // The extent on the screen's axes: rightwards and away from the kerb.
    // A phone's drawing is cropped to the manoeuvre: the parked cars' near ends, the
    // car coming in from the edge.
    std::vector<Point> extent;
    if (wide) {
        extent = {{m.rearCar.rear, 0}, {m.frontCar.front, 0}, {m.frontCar.front, m.frontCar.roadSide}};
        for (const Point& corner : outline(m, m.arrival)) extent.push_back(corner);
    } else {
        extent = {{m.spaceStart - 0.3 * m.length, 0}, {0.5 * m.length, m.frontCar.roadSide}};
    }
    // The front wheels reach half a tyre beyond the front, where the front axle is.
    const double tyreReach = std::min(m.length * 0.15, m.width * 0.4) / 2;
    for (const Pose& pose : {m.start, m.switchPoint, m.end}) {
        const auto corners = outline(m, pose);
        extent.insert(extent.end(), corners.begin(), corners.end());
        for (const Point& front : {corners[2], corners[3]}) {
            extent.push_back({front.x + tyreReach * std::cos(pose.heading), front.y + tyreReach * std::sin(pose.heading)});
        }
    }
    double minX = INFINITY, maxX = -INFINITY, maxAway = 0;
    for (const Point& p : extent) {
        minX = std::min(minX, turn * p.x);
        maxX = std::max(maxX, turn * p.x);
        maxAway = std::max(maxAway, turn * p.y);
    }
    const double sceneWidth = maxX - minX;
    const double scale = (metrics.width - 2 * metrics.margin) / sceneWidth;
    const auto legend = words.legend(wide, *w.startOffset, *w.side, *w.turningDegrees);
    const double top = metrics.titleFont * 1.6 + static_cast<double>(legend.size()) * f * 1.35 + f * (wide ? 2.2 : 3.6);
    Canvas c(scale, metrics.margin - minX * scale, top + maxAway * scale, options.kerb);
    const double kerb = c.py(0);

    // Beneath the kerb: the space's label, its dimension line, the names that do not
    // fit their cars, then the scale bar.
    const double spaceLabel = kerb + f * 1.35;
    const double spaceLine = kerb + f * 2.0;
    const double namesRow = spaceLine + f * 1.8;
    // Names that do not fit their cars go beneath the space's dimension line, on two
    // rows when they would meet on one.
    const bool rearBeneath = !fitsInside(c, metrics, m.rearCar, words.rearCar());
    const bool frontBeneath = !fitsInside(c, metrics, m.frontCar, words.frontCar());
    const bool twoRows = rearBeneath && frontBeneath &&
                         textWidth(words.rearCar(), f) + textWidth(words.frontCar(), f) >
                             metrics.width - 2 * metrics.margin - f;
    const double bottom = !rearBeneath && !frontBeneath ? spaceLine + f * 1.2 : namesRow + f * (twoRows ? 1.9 : 0.6);
    const double height = bottom + f * (wide ? 3.4 : 3.6);

    c.add(R"~(<rect width="100%" height="100%" fill="#ffffff"/>)~");
    c.add(R"~(<rect x="0" y="{}" width="{}" height="{}" fill="#e9ecef"/>)~", c.number(top - f), c.number(metrics.width),
          c.number(kerb - top + f));
    c.add(R"~(<rect x="0" y="{}" width="{}" height="{}" fill="#f1e9da"/>)~", c.number(kerb), c.number(metrics.width),
          c.number(height - kerb));
    c.line(0, kerb, metrics.width, kerb, R"~(stroke="#495057" stroke-width="4")~");

    // The space, then the cars on either side of it.
    c.add(R"~(<polygon points="{}" fill="#fff3bf" stroke="#e67700" stroke-width="1.5" stroke-dasharray="6 4"/>)~",
          c.points(std::initializer_list<Point>{
              {m.spaceStart, 0}, {m.spaceStart, m.frontCar.roadSide}, {0, m.frontCar.roadSide}, {0, 0}}));
    parkedCar(c, metrics, m.rearCar, m.rearCar.rear, words.rearCar(), rearBeneath, namesRow);
    parkedCar(c, metrics, m.frontCar, m.frontCar.front, words.frontCar(), frontBeneath,
              twoRows ? namesRow + f * 1.3 : namesRow);

    // One's own car where the guide stops it, lightly, with the way between.
    const std::string ghost = fmt::format(
        R"~(fill="#1c7ed6" fill-opacity="0.12" stroke="{}" stroke-width="{}" stroke-dasharray="7 5")~", kOwn,
        metrics.stroke);
    ownCar(c, m, metrics, placementOf(c, m.start), frontWheels(m, Phase::FullLock), R"~(class="pose-1")~", ghost);
    ownCar(c, m, metrics, placementOf(c, m.switchPoint), frontWheels(m, Phase::CounterLock), R"~(class="pose-2")~",
           ghost);
    ownCar(c, m, metrics, placementOf(c, m.end), frontWheels(m, Phase::Straight), R"~(class="pose-3")~", ghost);

    c.line(c.px(m.arrival.axle.x), c.py(m.arrival.axle.y), c.px(m.start.axle.x), c.py(m.start.axle.y),
           fmt::format(R"~(stroke="#868e96" stroke-width="2.5" stroke-dasharray="8 5")~"));
    std::vector<Point> path;
    const int samples = 96;
    for (int i = 0; i <= samples; ++i) {
        path.push_back(
            poseAt(m, m.phaseEnds[0] + (m.phaseEnds[2] - m.phaseEnds[0]) * static_cast<double>(i) / samples).axle);
    }
    c.add(R"~(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.5"/>)~", c.points(path), kPath);
    // The direction of travel: ahead on the straight, backwards on both arcs.
    const double arrow = f * 0.8;
    const Pose forward = poseAt(m, m.phaseEnds[0] * 0.55);
    c.arrowHead(c.px(forward.axle.x), c.py(forward.axle.y), c.screenDegrees(forward.heading), arrow, "#868e96");
    for (const double share : {0.22, 0.5, 0.8}) {
        const Pose back = poseAt(m, m.phaseEnds[0] + (m.phaseEnds[2] - m.phaseEnds[0]) * share);
        c.arrowHead(c.px(back.axle.x), c.py(back.axle.y), c.screenDegrees(back.heading + std::numbers::pi), arrow,
                    kPath);
    }

    // The turn at the switch point, measured against the direction of the road.
    const Point& pivot = m.switchPoint.axle;
    const double arm = m.wheelbase;
    const double bend = arm * 0.6;
    const double heading = m.switchPoint.heading;
    c.line(c.px(pivot.x), c.py(pivot.y), c.px(pivot.x + arm), c.py(pivot.y),
           fmt::format(R"~(stroke="{}" stroke-width="1.5" stroke-dasharray="4 3")~", kAngle));
    c.add(R"~(<path d="M {},{} A {} {} 0 0 {} {},{}" fill="none" stroke="{}" stroke-width="1.5"/>)~",
          c.number(c.px(pivot.x + bend)), c.number(c.py(pivot.y)), c.number(c.length(bend)),
          c.number(c.length(bend)), turn > 0 ? 0 : 1, c.number(c.px(pivot.x + bend * std::cos(heading))),
          c.number(c.py(pivot.y + bend * std::sin(heading))), kAngle);

    if (options.animated) {
        const std::string solid = fmt::format(R"~(fill="#a5d8ff" stroke="{}" stroke-width="{}")~", kOwn, metrics.stroke);
        ownCar(c, m, metrics, placementOf(c, m.arrival), frontWheels(m, Phase::Straight), R"~(class="moving-car")~",
               solid);
    }

    // The labels last, above everything they might share a place with.
    c.text(metrics.width - metrics.margin, wide ? spaceLabel : bottom + f * 1.9, words.kerb(),
           R"~(text-anchor="end" fill="#495057")~");
    c.line(c.px(m.spaceStart), kerb, c.px(m.spaceStart), spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    c.line(c.px(0), kerb, c.px(0), spaceLine + 6, fmt::format(R"~(stroke="{}")~", kInk));
    dimension(c, c.px(m.spaceStart), c.px(0), spaceLine, f * 0.6);
    c.text((c.px(m.spaceStart) + c.px(0)) / 2, spaceLabel, words.space(*w.minimumSpace),
           fmt::format(R"~(text-anchor="middle" font-weight="bold" fill="{}")~", kInk));

    const double half = m.alpha / 2;
    const double angleAt = bend * 1.35;
    c.text(c.px(pivot.x + angleAt * std::cos(half * (heading < 0 ? -1 : 1))),
           c.py(pivot.y + angleAt * std::sin(half * (heading < 0 ? -1 : 1))) + f * 0.36,
           fmt::format("{}°", *w.turningDegrees),
           fmt::format(R"~(text-anchor="middle" font-weight="bold" fill="{}")~", kAngle));

    // The start: from the parked car's rear to one's own, above one's own car.
    const double startRear = m.start.axle.x - m.rearOverhang;
    const double roadSide = m.start.axle.y + turn * m.width / 2;
    const double offsetLine = c.py(roadSide) - f * 1.1;
    c.line(c.px(0), c.py(m.frontCar.roadSide), c.px(0), offsetLine - 6,
           fmt::format(R"~(stroke="{}" stroke-dasharray="3 3")~", kInk));
    c.line(c.px(startRear), c.py(roadSide), c.px(startRear), offsetLine - 6, fmt::format(R"~(stroke="{}")~", kInk));
    dimension(c, c.px(0), c.px(startRear), offsetLine, f * 0.6);
    c.text((c.px(0) + c.px(startRear)) / 2, offsetLine - f * 0.45, words.offset(*w.startOffset, *w.side),
           fmt::format(R"~(text-anchor="middle" font-weight="bold" fill="{}")~", kInk));

    // The gap d while stopped beside the parked car, where the two overlap.
    if (in.d > 0) {
        const double from = std::max(startRear, 0.0), to = std::min(startRear + m.length, m.length);
        const double x = c.px(from < to ? (from + 2 * to) / 3 : startRear);
        const double y1 = c.py(m.frontCar.roadSide), y2 = c.py(m.start.axle.y - turn * m.width / 2);
        verticalDimension(c, x, y1, y2, f * 0.5);
        const bool roomRight = metrics.width - x > x;
        c.text(x + (roomRight ? 1 : -1) * f * 0.5, (y1 + y2) / 2 + f * 0.36, words.gap(in.d),
               fmt::format(R"~(text-anchor="{}" fill="{}")~", roomRight ? "start" : "end", kInk));
    }

    // The numbered poses, "Ihr Auto" with the first: beside its number where it fits,
    // else above the car's front, a row above the start's dimension.
    const Point first = middleOf(c, m, m.start);
    const double ownWidth = textWidth(words.ownCar(), f);
    const std::string ownStyle = fmt::format(R"~(font-weight="bold" fill="{}")~", kOwn);
    if (wide) {
        marker(c, metrics, first.x - (ownWidth + f * 0.4) / 2, first.y, 1);
        c.text(first.x - (ownWidth + f * 0.4) / 2 + metrics.marker + f * 0.3, first.y + f * 0.36, words.ownCar(),
               ownStyle);
    } else {
        marker(c, metrics, first.x, first.y, 1);
        const double front = c.px(startRear + m.length);
        c.text(front, offsetLine - f * 1.75, words.ownCar(),
               fmt::format(R"~(text-anchor="{}" {})~", front > c.px(startRear) ? "end" : "start", ownStyle));
    }
    const Point second = middleOf(c, m, m.switchPoint), third = middleOf(c, m, m.end);
    marker(c, metrics, second.x, second.y, 2);
    marker(c, metrics, third.x, third.y, 3);

    c.text(metrics.margin, metrics.titleFont * 1.4, words.title(),
           fmt::format(R"~(font-size="{}" font-weight="bold" fill="{}")~", metrics.titleFont, kInk));
    double lineY = metrics.titleFont * 1.4 + f * 1.45;
    for (const auto& [text, red] : legend) {
        c.text(metrics.margin, lineY, text, fmt::format(R"~(fill="{}")~", red ? kPath : "#343a40"));
        lineY += f * 1.35;
    }
    scaleBar(c, words, metrics, sceneWidth, metrics.margin, bottom + f * 0.6);

    Drawing drawing;
    if (options.animated) drawing.motion = motionOf(c, m);
    if (!c.drawable()) {
        throw NoDrawing("Keine Zeichnung, denn die Maße sind zu groß zum Zeichnen.");
    }
    drawing.svg = fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        R"~(<svg xmlns="http://www.w3.org/2000/svg" role="img" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )~"
        R"~(font-family="{2}" font-size="{3}" font-weight="normal">)~"
        "\n<title>{4}</title>\n{5}</svg>\n",
        c.number(metrics.width), c.number(height), kFont, f, words.description(*w.minimumSpace), c.body());
    return drawing;
}

std::string manoeuvreSvg(const calc::ParkingInputs& in, const calc::Working& w, Kerb kerb) {
    return manoeuvreDrawing(in, w, {.kerb = kerb}).svg;
}

}  // namespace sketch
