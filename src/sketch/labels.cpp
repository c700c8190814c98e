/*
 * Builds the drawing's texts in German or English from two flags set at construction, the language
 * and the side of the road; the methods change nothing and can be called in any order. Figures
 * with a fraction go through decimal, whole ones straight into the format. The results are put
 * into the SVG without escaping, so a new wording must not contain a bare ampersand or less-than
 * sign.
 */
#include "labels.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace sketch {

namespace {

// A decimal figure as the language writes it, without a fraction when it has none.
std::string decimal(double value, bool english) {
    std::string text = value == std::trunc(value) ? fmt::format("{:.0f}", value) : fmt::format("{:.1f}", value);
    // {fmt} writes a point in every locale here, so the comma has to be put in by hand: 0.5
    // becomes "0,5" in German, while 2 stays "2" in both languages.
    if (!english) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

std::string Labels::title() const { return english_ ? "Reversing into the space" : "Rückwärts einparken"; }

std::string Labels::description(std::int32_t minimumSpace) const {
    return english_ ? fmt::format("Parking: a space of at least {} mm", minimumSpace)
                    : fmt::format("Einparken: Parklücke mindestens {} mm", minimumSpace);
}

std::string Labels::frontCar() const {
    // The parked cars stand at the kerb, so the side of the road is also the side on which the
    // driver sees this car.
    if (english_) return left_ ? "car on your left" : "car on your right";
    return left_ ? "Fahrzeug links von Ihnen" : "Fahrzeug rechts von Ihnen";
}

std::string Labels::rearCar() const { return english_ ? "car behind the space" : "Fahrzeug hinter der Lücke"; }

std::string Labels::ownCar() const { return english_ ? "your car" : "Ihr Auto"; }

std::string Labels::kerb() const { return english_ ? "kerb" : "Bordstein"; }

std::string Labels::space(std::int32_t minimumSpace) const {
    return english_ ? fmt::format("space at least {} mm", minimumSpace)
                    : fmt::format("Parklücke mindestens {} mm", minimumSpace);
}

std::string Labels::offset(std::int32_t startOffset, calc::Side side) const {
    const bool ahead = side == calc::Side::Ahead;
    // The direction comes from side alone and the number is printed as given: 350 with Side::Ahead
    // reads "350 mm ahead" in English. The German word is calc::sideWord's, shared with the
    // legend.
    return fmt::format("{} mm {}", startOffset,
                       english_ ? (ahead ? "ahead" : "behind") : calc::sideWord(side));
}

std::string Labels::gap(double d) const {
    return (english_ ? "gap " : "Abstand ") + decimal(d, english_) + " mm";
}

std::string Labels::metres(double value) const { return decimal(value, english_) + " m"; }

// The drawing reserves height for as many lines as this returns, three in the wide layout and two
// in the narrow one, so a line added here moves the scene down. The flag only selects the colour.
std::vector<std::pair<std::string, bool>> Labels::legend(bool wide, std::int32_t startOffset, calc::Side side,
                                                         std::int32_t turningDegrees) const {
    std::vector<std::pair<std::string, bool>> lines;
    const bool ahead = side == calc::Side::Ahead;
    if (wide && english_) {
        // The numbers 1 to 3 in these lines refer to the numbered circles on the poses and must
        // stay in step with them.
        lines.emplace_back(fmt::format("1 start: your rear {} mm {} the rear of the car on your {}", startOffset,
                                       ahead ? "ahead of" : "behind", left_ ? "left" : "right"),
                           false);
        lines.emplace_back(fmt::format("2 counter-steer once turned by {}°  ·  3 parallel in the space",
                                       turningDegrees),
                           false);
        lines.emplace_back("red: the path of the middle of the rear axle, arrows in the direction of travel", true);
    } else if (wide) {
        lines.emplace_back(fmt::format("1 Start: Ihr Heck {} mm {} dem Heck des Fahrzeugs {} von Ihnen", startOffset,
                                       calc::sideWord(side), left_ ? "links" : "rechts"),
                           false);
        lines.emplace_back(fmt::format("2 nach {}° gegenlenken  ·  3 parallel in der Lücke", turningDegrees), false);
        lines.emplace_back("rot: Weg der Hinterachsmitte, Pfeile in Fahrtrichtung", true);
    } else {
        // SVG text does not wrap and a narrow drawing may be just 300 pixels wide, so each of
        // these lines has to be short enough to fit as it stands.
        lines.emplace_back(english_ ? "red: path of the rear axle's middle" : "rot: Weg der Hinterachsmitte", true);
        lines.emplace_back(english_ ? "arrows: direction of travel" : "Pfeile: Fahrtrichtung", true);
    }
    return lines;
}

}  // namespace sketch
