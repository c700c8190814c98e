#pragma once

// The words of the drawing of the manoeuvre and of the captions of its three phases.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "wording/facts.h"

namespace wording {

// The drawing's labels in its language, for the side of the road it is drawn for.
class DrawingWords {
public:
    DrawingWords(Language language, Kerb kerb) : language_(language), kerb_(kerb) {}

    std::string title() const;
    std::string description(std::int32_t minimumSpace) const;  // the drawing's title element
    std::string frontCar() const;                              // the one the guide stops one beside
    std::string rearCar() const;
    std::string ownCar() const;
    std::string kerb() const;
    std::string space(std::int32_t minimumSpace) const;
    std::string offset(std::int32_t startOffset, Side side) const;
    std::string angle(std::int32_t turningDegrees) const;
    std::string gap(double d) const;
    // Where a phone's drawing has no room for the names above: the parked cars by
    // where they stand, and d by its figure alone.
    std::string shortFrontCar() const;
    std::string shortRearCar() const;
    std::string shortGap(double d) const;
    std::string metres(double value) const;
    // Beneath the title of a wide drawing: the three steps on two lines, then what the
    // path in red and its arrows are.
    std::array<std::string, 2> steps(std::int32_t startOffset, Side side, std::int32_t turningDegrees) const;
    std::string pathKey() const;
    // The same key for a narrow drawing, in two short lines.
    std::array<std::string, 2> shortPathKey() const;
    // The marks of the manoeuvre's clearances: the road width it needs beside the parked
    // cars, how far it reaches over the kerb, and, as the tooltip of the front car's
    // corner, that the full-lock arc comes down on it, with the smallest safety distance
    // that clears it if there is one.
    std::string laneWidth(std::int64_t mm) const;
    std::string overKerb(std::int64_t mm) const;
    std::string frontCarContact(std::optional<std::int64_t> minimumSafeDistance) const;

private:
    bool english() const { return language_ == Language::English; }

    Language language_;
    Kerb kerb_;
};

// What the driver does in each of the three phases, numbered as the drawing's poses,
// and where the steering wheel goes in each (wheel), as the step mode says it.
std::array<std::string, 3> phaseCaptions(std::int32_t startOffset, Side side, std::int32_t turningDegrees,
                                         const std::array<Steering, 3>& wheel, Language language, Kerb kerb);

}  // namespace wording
