#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "text_metrics.h"

namespace sketch {

namespace {

Metrics metricsOf(const DrawingOptions& options) {
    if (options.layout == Layout::Wide) return {1080, 40, 18, 24, 14, 2, 18};
    // As narrow as the smallest phone shows it, so that its smallest labels stay above
    // 12 CSS px there, a browser's rounding included.
    return {std::clamp(options.narrowWidth, 280.0, 1080.0), 12, 15, 18, 12, 1.5, 12.1};
}

// The scene's extent along the screen's axes, in millimetres: rightwards and away
// from the kerb. A phone's drawing starts cropped to the manoeuvre: the space with a
// little of either parked car, and the car's poses.
struct Extent {
    double minX, maxX, maxAway;
};

Extent extentOf(const Manoeuvre& m, bool wide, double turn) {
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
    Extent e{INFINITY, -INFINITY, 0};
    for (const Point& p : extent) {
        e.minX = std::min(e.minX, turn * p.x);
        e.maxX = std::max(e.maxX, turn * p.x);
        e.maxAway = std::max(e.maxAway, turn * p.y);
    }
    return e;
}

// The names a parked car may carry, best first: its name on one line, on two, then
// its short name likewise, in the labels' font and then in the smaller one.
std::vector<CarName> nameChoices(const std::string& name, const std::string& shortName, const Metrics& metrics) {
    const double f = metrics.font, small = metrics.smallFont;
    return {{{name}, f},
            {balancedLines(name, f, false, 2), f},
            {{shortName}, f},
            {balancedLines(shortName, f, false, 2), f},
            {{shortName}, small},
            {balancedLines(shortName, small, false, 2), small}};
}

double widest(const CarName& name) {
    double widest = 0;
    for (const std::string& line : name.lines) widest = std::max(widest, TextMetrics::width(line, name.font, false));
    return widest;
}

double tallness(const CarName& name) { return TextMetrics::height(name.lines.size(), name.font, kLineStep); }

// A parked car along the screen's x, in millimetres, and the room its name needs in px.
// d's figure, as tall as reach px, stands on the road between the car one stops beside
// and one's own, gap mm apart, and reaches into the car where the gap is narrower.
struct NameRoom {
    double from, to;
    double across, along;  // px the name needs across the road and along it
    double reach = 0, gap = 0;
};

// The scene's x range and scale when each car shows at least the room its name needs
// along the road, as far as the car goes: the scale shrinks as the crop widens, so the
// crop is widened until the two agree.
struct Crop {
    double minX, maxX, scale;
};

Crop cropFor(const Extent& base, double usable, const std::vector<NameRoom>& cars) {
    Crop crop{base.minX, base.maxX, usable / (base.maxX - base.minX)};
    for (int round = 0; round < 50; ++round) {
        crop.minX = base.minX;
        crop.maxX = base.maxX;
        for (const NameRoom& car : cars) {
            const double shown = car.along / crop.scale;
            if ((car.from + car.to) / 2 < (base.minX + base.maxX) / 2) {
                crop.minX = std::min(crop.minX, std::max(car.from, car.to - shown));
            } else {
                crop.maxX = std::max(crop.maxX, std::min(car.to, car.from + shown));
            }
        }
        crop.scale = usable / (crop.maxX - crop.minX);
    }
    return crop;
}

bool roomFor(const NameRoom& car, const Crop& crop, double carAcross) {
    const double shown = std::min(car.to, crop.maxX) - std::max(car.from, crop.minX);
    const double intrusion = car.reach > 0 ? std::max(0.0, (car.reach - car.gap * crop.scale) / 2) + 1 : 0;
    return shown * crop.scale >= car.along - 0.5 && carAcross * crop.scale >= car.across + intrusion;
}

}  // namespace

double tyreLength(const Manoeuvre& m) { return std::min(m.length * 0.15, m.width * 0.4); }

std::pair<double, double> visibleSpan(double x1, double x2, const Sheet& sheet) {
    return {std::max(std::min(x1, x2), 0.0), std::min(std::max(x1, x2), sheet.metrics.width)};
}

Sheet sheetOf(const Manoeuvre& m, const wording::DrawingWords& words, const DrawingOptions& options,
              const std::vector<std::pair<std::string, bool>>& legend) {
    Sheet s{};
    const double turn = m.kerb == Kerb::Left ? -1 : 1;
    s.metrics = metricsOf(options);
    s.wide = options.layout == Layout::Wide;
    s.font = s.metrics.font;
    const double f = s.font, usable = s.metrics.width - 2 * s.metrics.margin;
    s.title = wrapped(words.title(), s.metrics.titleFont, true, usable);
    for (const auto& [text, red] : legend) {
        for (const std::string& line : wrapped(text, f, false, usable)) s.legend.push_back({line, red});
    }
    const Extent base = extentOf(m, s.wide, turn);

    // Each car's name with the room it needs: its lines, with a margin's twelfth above
    // and below and half a margin beside them.
    const auto span = [&](const Box& car) {
        return std::pair{std::min(turn * car.rear, turn * car.front), std::max(turn * car.rear, turn * car.front)};
    };
    const auto roomOf = [&](const Box& car, const CarName& name) {
        const auto [from, to] = span(car);
        return NameRoom{from, to, tallness(name) + s.metrics.margin / 12, widest(name) + s.metrics.margin / 2};
    };
    const auto frontRoomOf = [&](const CarName& name) {
        NameRoom room = roomOf(m.frontCar, name);
        // d's figure at its smallest, as it goes where nothing larger fits.
        room.reach = TextMetrics::ascent(s.metrics.smallFont) + TextMetrics::descent(s.metrics.smallFont);
        room.gap = m.gap;
        return room;
    };
    const auto rearChoices = nameChoices(words.rearCar(), words.shortRearCar(), s.metrics);
    const auto frontChoices = nameChoices(words.frontCar(), words.shortFrontCar(), s.metrics);
    // The best pair of names that both fit, the names' room counted on a phone only.
    Crop crop{};
    bool found = false;
    for (std::size_t rank = 0; rank <= 2 * (rearChoices.size() - 1) && !found; ++rank) {
        for (std::size_t r = 0; r < rearChoices.size() && !found; ++r) {
            if (r > rank || rank - r >= frontChoices.size()) continue;
            const std::size_t fr = rank - r;
            const std::vector<NameRoom> rooms{roomOf(m.rearCar, rearChoices[r]), frontRoomOf(frontChoices[fr])};
            crop = cropFor(base, usable, s.wide ? std::vector<NameRoom>{} : rooms);
            found = roomFor(rooms[0], crop, m.width) && roomFor(rooms[1], crop, m.width);
            if (found) {
                s.rearName = rearChoices[r];
                s.frontName = frontChoices[fr];
            }
        }
    }
    if (!found) {
        // Each name on the car where one of them fits it, else its own name beneath.
        const auto nameOn = [&](const std::vector<CarName>& choices, const auto& room, const std::string& name) {
            for (const CarName& choice : choices) {
                if (roomFor(room(choice), crop, m.width)) return choice;
            }
            return CarName{{name}, f, true};
        };
        s.rearName = nameOn(rearChoices, [&](const CarName& name) { return roomOf(m.rearCar, name); }, words.rearCar());
        s.frontName = nameOn(frontChoices, frontRoomOf, words.frontCar());
    }

    s.sceneWidth = crop.maxX - crop.minX;
    s.scale = crop.scale;
    s.top = s.metrics.titleFont * (1.6 + 1.25 * (static_cast<double>(s.title.size()) - 1)) +
            static_cast<double>(s.legend.size()) * f * 1.35 + f * (s.wide ? 2.2 : 3.6);
    s.originX = s.metrics.margin - crop.minX * s.scale;
    s.originY = s.top + base.maxAway * s.scale;
    s.kerb = s.originY;
    s.spaceLabel = s.kerb + f * 1.35;
    s.spaceLine = s.kerb + f * 2.0;
    s.namesRow = s.spaceLine + f * 1.8;
    // Names beneath go on two rows when they would meet on one.
    const bool rearBeneath = s.rearName.beneath, frontBeneath = s.frontName.beneath;
    s.twoRows = rearBeneath && frontBeneath &&
                TextMetrics::width(words.rearCar(), f, false) + TextMetrics::width(words.frontCar(), f, false) >
                    usable - f;
    s.bottom = !rearBeneath && !frontBeneath ? s.spaceLine + f * 1.2 : s.namesRow + f * (s.twoRows ? 1.9 : 0.6);
    s.height = s.bottom + f * (s.wide ? 3.4 : 3.6);
    return s;
}

}  // namespace sketch
