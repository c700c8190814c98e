// Every label of the drawing readable, stated on the SVG's own geometry: within the
// picture, clear of the poses' numbered markers and of each other, and each parked car
// named on itself; for typical cars, both languages and sides, on a desktop and at each
// width a phone or a narrow window shows the drawing. The glyphs' room is DejaVu Sans's,
// the widest font the drawing names; the page's test measures the fonts a browser has.
#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "placement.h"
#include "sketch/svg.h"
#include "text_metrics.h"

namespace sketch {
namespace {

struct Car {
    const char* name;
    calc::ParkingInputs in;
};

// The worked example, a car whose start is ahead, and the five typical classes.
const Car kCars[] = {
    {"worked example", {4500, 1800, 2700, 5500, 500}}, {"start ahead", {4000, 1700, 2500, 6500, 800}},
    {"city car", {3600, 1640, 2400, 4800, 500}},       {"compact", {4300, 1790, 2640, 5300, 500}},
    {"mid-size", {4700, 1830, 2820, 5700, 500}},       {"large saloon", {5100, 1900, 3000, 6000, 500}},
    {"van", {5200, 2000, 3300, 6500, 500}},
};
// The narrow drawing's width on a 320, 360, 390 and 430 px phone, a 768 px tablet and
// a 1280 px window, and one between.
const double kNarrowWidths[] = {292, 332, 362, 402, 334, 540, 716};

std::string attribute(const std::string& element, const std::string& name) {
    std::smatch found;
    const std::regex pattern(fmt::format(R"~( {}="([^"]*)")~", name));
    return std::regex_search(element, found, pattern) ? found[1].str() : "";
}

double number(const std::string& element, const std::string& name) { return std::stod(attribute(element, name)); }

// Each match of pattern in the text, which outlives them.
std::vector<std::smatch> matches(const std::string& text, const std::string& pattern) {
    const std::regex compiled(pattern);
    return {std::sregex_iterator(text.begin(), text.end(), compiled), std::sregex_iterator()};
}

struct Text {
    std::string content;
    Rect box;
};

struct Shapes {
    Rect picture;
    std::vector<Text> labels;
    std::vector<std::pair<Point, double>> markers;
    std::vector<Rect> parkedCars;  // the part inside the picture
};

// The labels, the markers and the parked cars as the SVG draws them. A marker's own
// number is part of the marker.
Shapes shapesOf(const std::string& svg) {
    Shapes shapes;
    std::smatch root;
    std::regex_search(svg, root, std::regex("<svg [^>]*>"));
    shapes.picture = {0, 0, number(root.str(), "width"), number(root.str(), "height")};
    const double rootFont = number(root.str(), "font-size");
    for (const std::smatch& circle : matches(svg, "<circle [^>]*fill=\"#ffffff\"[^>]*>")) {
        const std::string element = circle.str();
        shapes.markers.push_back({Point{number(element, "cx"), number(element, "cy")}, number(element, "r")});
    }
    for (const std::smatch& rect : matches(svg, "<rect [^>]*fill=\"#adb5bd\"[^>]*>")) {
        const double x = number(rect.str(), "x"), top = number(rect.str(), "y");
        shapes.parkedCars.push_back(Rect{std::max(x, 0.0), top,
                                         std::min(x + number(rect.str(), "width"), shapes.picture.right),
                                         top + number(rect.str(), "height")});
    }
    for (const std::smatch& text : matches(svg, "<text ([^>]*)>(.*?)</text>")) {
        const std::string element = fmt::format(" {}", text[1].str()), content = text[2].str();
        const std::string anchor = attribute(element, "text-anchor"), size = attribute(element, "font-size");
        const auto lineAt = [&](const std::string& place, const std::string& words) {
            return Line{words, number(place, "x"), number(place, "y"),
                        anchor == "middle" ? Anchor::Middle : anchor == "end" ? Anchor::End : Anchor::Start,
                        size.empty() ? rootFont : std::stod(size), attribute(element, "font-weight") == "bold"};
        };
        // A label of several lines holds each in a tspan; its box holds them all.
        std::vector<Line> lines;
        for (const std::smatch& span : matches(content, "<tspan ([^>]*)>([^<]*)</tspan>")) {
            lines.push_back(lineAt(fmt::format(" {}", span[1].str()), span[2].str()));
        }
        if (lines.empty()) lines.push_back(lineAt(element, content));
        Rect box = boxOf(lines.front());
        std::string words;
        for (const Line& line : lines) {
            const Rect more = boxOf(line);
            box = {std::min(box.left, more.left), std::min(box.top, more.top), std::max(box.right, more.right),
                   std::max(box.bottom, more.bottom)};
            words += (words.empty() ? "" : " ") + line.text;
        }
        const bool markerNumber = std::any_of(shapes.markers.begin(), shapes.markers.end(), [&](const auto& marker) {
            return std::abs(marker.first.x - lines.front().x) < 0.01 && words.size() == 1;
        });
        if (!markerNumber) shapes.labels.push_back({words, box});
    }
    return shapes;
}

// The coordinates' one decimal may bring boxes a tenth of a pixel together.
constexpr double kRounding = 0.1;

Rect grownBy(const Rect& r, double d) { return {r.left - d, r.top - d, r.right + d, r.bottom + d}; }
Rect shrunk(const Rect& r) { return grownBy(r, -kRounding); }
Rect grown(const Rect& r) { return grownBy(r, kRounding); }

// What is wrong with the drawing's labels, one line each.
std::vector<std::string> faultsOf(const std::string& svg) {
    const Shapes shapes = shapesOf(svg);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < shapes.labels.size(); ++i) {
        const Text& label = shapes.labels[i];
        if (!contains(grown(shapes.picture), label.box)) faults.push_back(fmt::format("\"{}\" cut off", label.content));
        for (const auto& [centre, radius] : shapes.markers) {
            if (meetsCircle(shrunk(label.box), centre, radius)) {
                faults.push_back(
                    fmt::format("\"{}\" on the marker at {:.0f},{:.0f}", label.content, centre.x, centre.y));
            }
        }
        for (std::size_t j = i + 1; j < shapes.labels.size(); ++j) {
            if (overlap(shrunk(label.box), shapes.labels[j].box)) {
                faults.push_back(fmt::format("\"{}\" on \"{}\"", label.content, shapes.labels[j].content));
            }
        }
    }
    for (const Rect& car : shapes.parkedCars) {
        const bool named = std::any_of(shapes.labels.begin(), shapes.labels.end(),
                                       [&](const Text& label) { return contains(grown(car), label.box); });
        if (!named) faults.push_back(fmt::format("the parked car at x {:.0f} to {:.0f} unnamed", car.left, car.right));
    }
    return faults;
}

calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    calc::ComputeInstructions(in, [](std::string_view) {}, w);
    return w;
}

TEST(LabelRoom, EveryLabelReadableForTypicalCarsAtEveryWidth) {
    for (const auto& [name, in] : kCars) {
        const calc::Working w = workingOf(in);
        for (const Kerb kerb : {Kerb::Right, Kerb::Left}) {
            for (const Language language : {Language::German, Language::English}) {
                std::vector<DrawingOptions> layouts{{kerb, language, Layout::Wide, true}};
                for (const double width : kNarrowWidths) {
                    layouts.push_back({kerb, language, Layout::Narrow, true, width});
                }
                for (const DrawingOptions& options : layouts) {
                    const auto faults = faultsOf(manoeuvreDrawing(in, w, options).svg);
                    EXPECT_TRUE(faults.empty())
                        << name << ", " << (kerb == Kerb::Left ? "left" : "right") << ", "
                        << (language == Language::English ? "English" : "German") << ", "
                        << (options.layout == Layout::Wide ? std::string("wide")
                                                           : fmt::format("narrow {}", options.narrowWidth))
                        << ":\n  " << fmt::format("{}", fmt::join(faults, "\n  "));
                }
            }
        }
    }
}

// The bodies of one's own car at its three poses, as the SVG turns and places them.
std::vector<std::array<Point, 4>> poseBodies(const std::string& svg) {
    std::vector<std::array<Point, 4>> bodies;
    const std::string figure = R"(([-0-9.]+))";
    const std::string pattern = R"~(<g class="pose-[123]" transform="translate\()~" + figure + " " + figure +
                                R"~(\) rotate\()~" + figure + R"~(\)">\n<rect [^>]*>)~";
    for (const std::smatch& pose : matches(svg, pattern)) {
        const double x = std::stod(pose[1].str()), y = std::stod(pose[2].str());
        const double turn = std::stod(pose[3].str()) * std::acos(-1.0) / 180;
        const std::string body = pose.str().substr(pose.str().find("<rect "));
        const double left = number(body, "x"), top = number(body, "y");
        const double right = left + number(body, "width"), bottom = top + number(body, "height");
        std::array<Point, 4> corners{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
        for (Point& p : corners) {
            p = {x + p.x * std::cos(turn) - p.y * std::sin(turn), y + p.x * std::sin(turn) + p.y * std::cos(turn)};
        }
        bodies.push_back(corners);
    }
    return bodies;
}

// Where the turn's figure has room off every car, it stands there rather than on one:
// here the first clear place by the arc lies on one's own car at a pose.
TEST(LabelRoom, TurnsFigureOffTheCarsWhereItHasRoom) {
    const calc::ParkingInputs in{3600, 1640, 3000, 4800, 300};
    const calc::Working w = workingOf(in);
    for (const Kerb kerb : {Kerb::Right, Kerb::Left}) {
        for (const Language language : {Language::German, Language::English}) {
            const std::string svg = manoeuvreDrawing(in, w, {kerb, language, Layout::Narrow, false, 716}).svg;
            const Shapes shapes = shapesOf(svg);
            const auto angle = std::find_if(shapes.labels.begin(), shapes.labels.end(), [](const Text& label) {
                return label.content.size() >= 2 && label.content.find("°") == label.content.size() - 2;
            });
            ASSERT_NE(angle, shapes.labels.end());
            const auto bodies = poseBodies(svg);
            ASSERT_EQ(bodies.size(), 3U);
            for (const auto& body : bodies) {
                EXPECT_FALSE(meetsQuad(shrunk(angle->box), body)) << angle->content << " on one's own car";
            }
            for (const Rect& car : shapes.parkedCars) {
                EXPECT_FALSE(overlap(shrunk(angle->box), car)) << angle->content << " on a parked car";
            }
        }
    }
}

}  // namespace
}  // namespace sketch
