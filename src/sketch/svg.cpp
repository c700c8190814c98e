#include "svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace sketch {

namespace {

constexpr double kContentWidth = 1000;  // px taken by the scene's length
constexpr double kMargin = 40;
constexpr double kTop = 170;     // title, legend and the offset's dimension line
constexpr double kBottom = 120;  // pavement, the space's dimension line, scale bar
constexpr int kArcSamples = 48;

const char* const kFont = "DejaVu Sans, Liberation Sans, Arial, sans-serif";

// Writes the elements in screen pixels; scene points in millimetres are mapped with
// the road's y pointing up the picture.
class Canvas {
public:
    Canvas(double scale, double originX, double originY) : scale_(scale), originX_(originX), originY_(originY) {}

    double px(double x) const { return originX_ + x * scale_; }
    double py(double y) const { return originY_ - y * scale_; }
    double length(double mm) const { return mm * scale_; }

    void add(const std::string& element) { body_ += element + "\n"; }

    std::string number(double v) {
        if (!std::isfinite(v) || std::abs(v) > 1e7) {
            finite_ = false;
            return "0";
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", v);
        return text;
    }
    std::string at(const Point& p) { return number(px(p.x)) + "," + number(py(p.y)); }

    bool drawable() const { return finite_; }
    const std::string& body() const { return body_; }

private:
    double scale_, originX_, originY_;
    bool finite_ = true;
    std::string body_;
};

// The value of a points attribute: the points on the canvas, separated by spaces.
// Appended piece by piece, since "literal" + std::string&& trips GCC 12's -Wrestrict
// at -O3.
template <typename Points>
std::string pointList(Canvas& c, const Points& points) {
    std::string list;
    for (const Point& p : points) {
        if (!list.empty()) list += ' ';
        list += c.at(p);
    }
    return list;
}

std::string polygon(Canvas& c, std::initializer_list<Point> corners, const std::string& style) {
    return "<polygon points=\"" + pointList(c, corners) + "\" " + style + "/>";
}

std::string text(Canvas& c, double x, double y, const std::string& content, const std::string& style) {
    return "<text x=\"" + c.number(x) + "\" y=\"" + c.number(y) + "\" " + style + ">" + content + "</text>";
}

std::string line(Canvas& c, double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + c.number(x1) + "\" y1=\"" + c.number(y1) + "\" x2=\"" + c.number(x2) + "\" y2=\"" +
           c.number(y2) + "\" " + style + "/>";
}

void parkedCar(Canvas& c, const Box& car, const std::string& label) {
    c.add("<rect x=\"" + c.number(c.px(std::min(car.rear, car.front))) + "\" y=\"" +
          c.number(c.py(std::max(car.kerbSide, car.roadSide))) + "\" width=\"" +
          c.number(c.length(std::abs(car.front - car.rear))) + "\" height=\"" +
          c.number(c.length(std::abs(car.roadSide - car.kerbSide))) +
          "\" rx=\"6\" fill=\"#adb5bd\" stroke=\"#495057\" stroke-width=\"1.5\"/>");
    c.add(text(c, c.px((car.rear + car.front) / 2), c.py((car.kerbSide + car.roadSide) / 2) + 5, label,
               "text-anchor=\"middle\" fill=\"#212529\""));
}

void ownCar(Canvas& c, const Manoeuvre& m, const Pose& pose, const std::string& label, const std::string& style) {
    const auto corners = outline(m, pose);
    c.add(polygon(c, {corners[0], corners[1], corners[2], corners[3]}, style));
    // The rear axle, whose middle draws the path.
    const double half = m.width / 2;
    const Point kerbEnd{pose.axle.x + half * std::sin(pose.heading), pose.axle.y - half * std::cos(pose.heading)};
    const Point roadEnd{pose.axle.x - half * std::sin(pose.heading), pose.axle.y + half * std::cos(pose.heading)};
    c.add(line(c, c.px(kerbEnd.x), c.py(kerbEnd.y), c.px(roadEnd.x), c.py(roadEnd.y),
               "stroke=\"#1864ab\" stroke-width=\"1.5\""));
    c.add("<circle cx=\"" + c.number(c.px(pose.axle.x)) + "\" cy=\"" + c.number(c.py(pose.axle.y)) +
          "\" r=\"4\" fill=\"#c92a2a\"/>");
    // The step's number, towards the front where the angle's marks leave room.
    const double ahead = (m.length - m.rearOverhang) * 0.8;
    const double x = c.px(pose.axle.x + ahead * std::cos(pose.heading));
    const double y = c.py(pose.axle.y + ahead * std::sin(pose.heading));
    c.add("<circle cx=\"" + c.number(x) + "\" cy=\"" + c.number(y) +
          "\" r=\"11\" fill=\"#ffffff\" stroke=\"#1864ab\" stroke-width=\"1.5\"/>");
    c.add(text(c, x, y + 5, label, "text-anchor=\"middle\" font-weight=\"bold\" fill=\"#1864ab\""));
}

// A dimension line between two x positions at screen height y, its label above it.
void dimension(Canvas& c, double x1, double x2, double y, const std::string& label, double labelDy) {
    const std::string style = "stroke=\"#212529\" stroke-width=\"1.2\"";
    c.add(line(c, x1, y, x2, y, style + " marker-start=\"url(#arrow)\" marker-end=\"url(#arrow)\""));
    c.add(text(c, (x1 + x2) / 2, y + labelDy, label, "text-anchor=\"middle\" font-weight=\"bold\" fill=\"#212529\""));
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

std::string metres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g m", value);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

void scaleBar(Canvas& c, double sceneMillimetres, double x, double y) {
    const double step = scaleBarMetres(sceneMillimetres);
    const double segment = c.length(step * 1000);
    for (int i = 0; i < 2; ++i) {
        c.add("<rect x=\"" + c.number(x + i * segment) + "\" y=\"" + c.number(y) + "\" width=\"" +
              c.number(segment) + "\" height=\"8\" fill=\"" + (i == 0 ? "#212529" : "#ffffff") +
              "\" stroke=\"#212529\" stroke-width=\"1\"/>");
    }
    for (int i = 0; i <= 2; ++i) {
        c.add(text(c, x + i * segment, y + 26, i == 0 ? "0" : metres(step * i), "text-anchor=\"middle\""));
    }
}

}  // namespace

std::string manoeuvreSvg(const calc::ParkingInputs& in, const calc::Working& w) {
    const Manoeuvre m = manoeuvreOf(in, w);
    std::vector<Point> path;
    for (int i = 0; i <= 2 * kArcSamples; ++i) path.push_back(poseAt(m, static_cast<double>(i) / kArcSamples).axle);

    std::vector<Point> extent = {{m.rearCar.rear, 0}, {m.frontCar.front, in.B}};
    for (const Pose& pose : {m.start, m.switchPoint, m.end}) {
        for (const Point& corner : outline(m, pose)) extent.push_back(corner);
    }
    const auto byX = [](const Point& a, const Point& b) { return a.x < b.x; };
    const auto byY = [](const Point& a, const Point& b) { return a.y < b.y; };
    const auto [minX, maxX] = std::minmax_element(extent.begin(), extent.end(), byX);
    const auto [minY, maxY] = std::minmax_element(extent.begin(), extent.end(), byY);
    const double sceneWidth = maxX->x - minX->x;
    const double scale = kContentWidth / sceneWidth;
    const double width = kContentWidth + 2 * kMargin;
    const double height = kTop + (maxY->y - std::min(minY->y, 0.0)) * scale + kBottom;
    Canvas c(scale, kMargin - minX->x * scale, kTop + maxY->y * scale);

    const double kerb = c.py(0);
    c.add("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
    c.add("<rect x=\"0\" y=\"" + c.number(kTop - 70) + "\" width=\"" + c.number(width) + "\" height=\"" +
          c.number(kerb - kTop + 70) + "\" fill=\"#e9ecef\"/>");
    c.add("<rect x=\"0\" y=\"" + c.number(kerb) + "\" width=\"" + c.number(width) +
          "\" height=\"60\" fill=\"#f1e9da\"/>");
    c.add(line(c, 0, kerb, width, kerb, "stroke=\"#495057\" stroke-width=\"4\""));
    c.add(text(c, width - kMargin, kerb + 20, "Bordstein", "text-anchor=\"end\" fill=\"#495057\""));

    // The space, then the cars on either side of it.
    c.add(polygon(c, {{m.spaceStart, 0}, {m.spaceStart, in.B}, {0, in.B}, {0, 0}},
                  "fill=\"#fff3bf\" stroke=\"#e67700\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\""));
    parkedCar(c, m.rearCar, "parkendes Fahrzeug");
    parkedCar(c, m.frontCar, "Fahrzeug rechts von Ihnen");
    const double spaceLine = kerb + 44;
    c.add(line(c, c.px(m.spaceStart), kerb, c.px(m.spaceStart), spaceLine + 6, "stroke=\"#212529\""));
    c.add(line(c, c.px(0), kerb, c.px(0), spaceLine + 6, "stroke=\"#212529\""));
    dimension(c, c.px(m.spaceStart), c.px(0), spaceLine,
              "Parklücke mindestens " + std::to_string(*w.minimumSpace) + " mm", -8);

    ownCar(c, m, m.start, "1", "fill=\"#1c7ed6\" fill-opacity=\"0.18\" stroke=\"#1864ab\" stroke-width=\"2\"");
    ownCar(c, m, m.switchPoint, "2",
           "fill=\"#1c7ed6\" fill-opacity=\"0.08\" stroke=\"#1864ab\" stroke-width=\"2\" stroke-dasharray=\"7 5\"");
    ownCar(c, m, m.end, "3", "fill=\"#1c7ed6\" fill-opacity=\"0.28\" stroke=\"#1864ab\" stroke-width=\"2\"");

    const std::string pathStyle = "fill=\"none\" stroke=\"#c92a2a\" stroke-width=\"2.5\"";
    c.add("<polyline points=\"" + pointList(c, path) + "\" " + pathStyle + "/>");


    // The turn at the switch point, measured against the direction of the road.
    const Point& pivot = m.switchPoint.axle;
    const double arm = m.length - m.rearOverhang;
    const double bend = arm * 0.6;
    c.add(line(c, c.px(pivot.x), c.py(pivot.y), c.px(pivot.x + arm), c.py(pivot.y),
               "stroke=\"#5f3dc4\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\""));
    c.add(line(c, c.px(pivot.x), c.py(pivot.y), c.px(pivot.x + arm * std::cos(m.alpha)),
               c.py(pivot.y + arm * std::sin(m.alpha)), "stroke=\"#5f3dc4\" stroke-width=\"1.5\""));
    c.add("<path d=\"M " + c.at({pivot.x + bend, pivot.y}) + " A " + c.number(c.length(bend)) + " " +
          c.number(c.length(bend)) + " 0 0 0 " +
          c.at({pivot.x + bend * std::cos(m.alpha), pivot.y + bend * std::sin(m.alpha)}) +
          "\" fill=\"none\" stroke=\"#5f3dc4\" stroke-width=\"1.5\"/>");
    const double half = m.alpha / 2;
    c.add(text(c, c.px(pivot.x + bend * 1.3 * std::cos(half)), c.py(pivot.y + bend * 1.3 * std::sin(half)) + 6,
               std::to_string(*w.turningDegrees) + "°", "font-weight=\"bold\" fill=\"#5f3dc4\""));

    // The start offset: from the parked car's rear to one's own, above one's own car.
    const double startRear = m.start.axle.x - m.rearOverhang;
    const double offsetLine = c.py(m.start.axle.y + in.B / 2) - 28;
    c.add(line(c, c.px(0), c.py(in.B), c.px(0), offsetLine - 6, "stroke=\"#212529\" stroke-dasharray=\"3 3\""));
    c.add(line(c, c.px(startRear), c.py(m.start.axle.y + in.B / 2), c.px(startRear), offsetLine - 6,
               "stroke=\"#212529\""));
    dimension(c, c.px(0), c.px(startRear), offsetLine,
              std::to_string(*w.startOffset) + " mm " + calc::sideWord(*w.side), -8);

    c.add(text(c, kMargin, 34, "Rückwärts einparken", "font-size=\"22\" font-weight=\"bold\" fill=\"#212529\""));
    c.add(text(c, kMargin, 60,
               "1 Start: Heck " + std::to_string(*w.startOffset) + " mm " + calc::sideWord(*w.side) +
                   " dem Heck des Fahrzeugs rechts  ·  2 nach " + std::to_string(*w.turningDegrees) +
                   "° gegenlenken  ·  3 parallel in der Lücke",
               "fill=\"#343a40\""));
    c.add(text(c, kMargin, 82, "rot: Weg der Hinterachsmitte, zwei Kreisbögen bei vollem Einschlag",
               "fill=\"#c92a2a\""));
    scaleBar(c, sceneWidth, kMargin, height - 44);

    if (!c.drawable()) {
        throw NoDrawing("Keine Zeichnung, denn die Maße sind zu groß zum Zeichnen.");
    }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + c.number(width) + "\" height=\"" +
           c.number(height) + "\" viewBox=\"0 0 " + c.number(width) + " " + c.number(height) +
           "\" font-family=\"" + kFont + "\" font-size=\"15\">\n";
    svg += "<title>Einparken: Parklücke mindestens " + std::to_string(*w.minimumSpace) + " mm</title>\n";
    svg += "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"8\" "
           "markerHeight=\"8\" orient=\"auto-start-reverse\"><path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"#212529\"/>"
           "</marker></defs>\n";
    svg += c.body();
    svg += "</svg>\n";
    return svg;
}

}  // namespace sketch
