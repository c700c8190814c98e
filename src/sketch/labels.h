#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sketch/svg.h"

namespace sketch {

// The drawing's words in its language, for the side of the road it is drawn for.
class Labels {
public:
    Labels(Language language, Kerb kerb) : english_(language == Language::English), left_(kerb == Kerb::Left) {}

    std::string title() const;
    std::string description(std::int32_t minimumSpace) const;  // the drawing's title element
    std::string frontCar() const;                              // the one the guide stops one beside
    std::string rearCar() const;
    std::string ownCar() const;
    std::string kerb() const;
    std::string space(std::int32_t minimumSpace) const;
    std::string offset(std::int32_t startOffset, calc::Side side) const;
    std::string gap(double d) const;
    std::string metres(double value) const;
    // The lines beneath the title, each with whether it is in the path's red: the
    // steps in the wide layout, then what the red path and its arrows are.
    std::vector<std::pair<std::string, bool>> legend(bool wide, std::int32_t startOffset, calc::Side side,
                                                     std::int32_t turningDegrees) const;

private:
    bool english_;
    bool left_;
};

}  // namespace sketch
