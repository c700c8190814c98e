#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "drawn_manoeuvre.h"

namespace sketch {

// Writes SVG elements in screen pixels, every number through {fmt}, whose output is
// the same in every locale. Scene points in millimetres are mapped with the road's y
// pointing up the picture; for the left-hand side of the road the picture is turned by
// half a turn, so that the kerb stays at the bottom and the labels stay upright.
class Canvas {
public:
    Canvas(double scale, double originX, double originY, Kerb kerb)
        : scale_(scale), originX_(originX), originY_(originY), turn_(kerb == Kerb::Left ? -1 : 1) {}

    double px(double x) const { return originX_ + turn_ * x * scale_; }
    double py(double y) const { return originY_ - turn_ * y * scale_; }
    double length(double mm) const { return mm * scale_; }
    // +1, or -1 where the picture is turned.
    double turn() const { return turn_; }

    // The direction of the model's angle on the screen, in degrees clockwise.
    double screenDegrees(double heading) const;

    // A coordinate's text, with one decimal; marks the drawing as not drawable
    // beyond any screen.
    std::string number(double v);

    template <typename... Args>
    void add(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(body_), format, std::forward<Args>(args)...);
        body_.push_back('\n');
    }

    void line(double x1, double y1, double x2, double y2, std::string_view style);
    // A label with a white halo, readable wherever the moving car passes.
    void text(double x, double y, std::string_view content, std::string_view style);
    void plainText(double x, double y, std::string_view content, std::string_view style);
    // One text of several lines, each (x, y, content), in the style of the first.
    void plainLines(const std::vector<std::tuple<double, double, std::string>>& lines, std::string_view style);

    // The value of a points attribute for scene points.
    template <typename Points>
    std::string points(const Points& scenePoints) {
        std::string list;
        for (const Point& p : scenePoints) {
            if (!list.empty()) list += ' ';
            list += number(px(p.x)) + "," + number(py(p.y));
        }
        return list;
    }

    // A filled triangle with its tip at (x, y), pointing in the screen direction degrees.
    void arrowHead(double x, double y, double degrees, double size, std::string_view fill);
    // Dimension lines with arrows at both ends, pointing in from outside when the
    // line is too short for them.
    void dimension(double x1, double x2, double y, double arrow);
    void verticalDimension(double x, double y1, double y2, double arrow);

    bool drawable() const { return finite_; }
    std::string_view body() const { return {body_.data(), body_.size()}; }

private:
    double scale_, originX_, originY_, turn_;
    bool finite_ = true;
    fmt::memory_buffer body_;
};

}  // namespace sketch
