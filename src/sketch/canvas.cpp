/*
 * Appends SVG elements to one text buffer. The drawing methods take screen pixels, so scene points
 * go through px and py first. Coordinates become text in number, which records an unusable value
 * in a flag and carries on, so drawable tells the outcome only after the last element. Contents
 * and styles go in verbatim and must already be valid markup.
 */
#include "canvas.h"

#include <cmath>
#include <numbers>

namespace sketch {

namespace {

const char* const kDimensionStyle = R"~(stroke="#212529" stroke-width="1.2")~";
const char* const kDimensionInk = "#212529";

}  // namespace

// The screen's y points down, hence the negated sine: a heading of 30 degrees gives -30, or 150
// where the picture is turned.
double Canvas::screenDegrees(double heading) const {
    // Adding 0 makes a -0 of a car along the road a 0, which prints without its sign.
    return std::atan2(-turn_ * std::sin(heading), turn_ * std::cos(heading)) * 180 / std::numbers::pi + 0.0;
}

std::string Canvas::number(double v) {
    if (!std::isfinite(v) || std::abs(v) > 1e7) {
        // Nothing here sets the flag back, so one bad coordinate marks the whole drawing; the 0
        // merely keeps the markup well formed.
        finite_ = false;
        return "0";
    }
    return fmt::format("{:.1f}", v);
}

void Canvas::line(double x1, double y1, double x2, double y2, std::string_view style) {
    add(R"~(<line x1="{}" y1="{}" x2="{}" y2="{}" {}/>)~", number(x1), number(y1), number(x2), number(y2), style);
}

void Canvas::text(double x, double y, std::string_view content, std::string_view style) {
    add(R"~(<text x="{}" y="{}" stroke="#ffffff" stroke-width="3" stroke-linejoin="round" paint-order="stroke" {}>{}</text>)~",
        number(x), number(y), style, content);
}

void Canvas::plainText(double x, double y, std::string_view content, std::string_view style) {
    add(R"~(<text x="{}" y="{}" {}>{}</text>)~", number(x), number(y), style, content);
}

// Needs at least one line, since the text element takes its position from the first.
void Canvas::plainLines(const std::vector<std::tuple<double, double, std::string>>& lines, std::string_view style) {
    std::string spans;
    for (const auto& [x, y, content] : lines) {
        spans += fmt::format(R"~(<tspan x="{}" y="{}">{}</tspan>)~", number(x), number(y), content);
    }
    add(R"~(<text x="{}" y="{}" {}>{}</text>)~", number(std::get<0>(lines.front())), number(std::get<1>(lines.front())),
        style, spans);
}

void Canvas::arrowHead(double x, double y, double degrees, double size, std::string_view fill) {
    const double a = degrees * std::numbers::pi / 180;
    const double bx = x - size * std::cos(a), by = y - size * std::sin(a);
    const double wx = -std::sin(a) * size * 0.45, wy = std::cos(a) * size * 0.45;
    add(R"~(<polygon points="{},{} {},{} {},{}" fill="{}"/>)~", number(x), number(y), number(bx + wx),
        number(by + wy), number(bx - wx), number(by - wy), fill);
}

void Canvas::dimension(double x1, double x2, double y, double arrow) {
    line(x1, y, x2, y, kDimensionStyle);
    // With an arrow of 10, a line from 100 to 200 has its heads at 180 and 0 degrees, pointing
    // outwards; one from 100 to 120 is under 30 long, so they swap.
    const bool outside = std::abs(x2 - x1) < 3 * arrow;
    arrowHead(x1, y, (x1 < x2) != outside ? 180 : 0, arrow, kDimensionInk);
    arrowHead(x2, y, (x1 < x2) != outside ? 0 : 180, arrow, kDimensionInk);
}

void Canvas::verticalDimension(double x, double y1, double y2, double arrow) {
    line(x, y1, x, y2, kDimensionStyle);
    const bool outside = std::abs(y2 - y1) < 3 * arrow;
    // On the screen 270 degrees points up and 90 down.
    arrowHead(x, y1, (y1 < y2) != outside ? 270 : 90, arrow, kDimensionInk);
    arrowHead(x, y2, (y1 < y2) != outside ? 90 : 270, arrow, kDimensionInk);
}

}  // namespace sketch
