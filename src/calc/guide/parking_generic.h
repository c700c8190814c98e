#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "calc/parking.h"
#include "calc/working.h"
#include "arith/real6.h"

namespace calc {

namespace lines {
inline constexpr std::string_view kImpossibleCar = "Fehler! Die Eingaben können keinem Auto entsprechen.";
inline constexpr std::string_view kCounterSteer =
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder "
    "parallel zur Straße steht!";

// The digits of a figure, at most 11 with the sign.
struct Decimal {
    explicit Decimal(std::int32_t value) : end(std::to_chars(digits, digits + sizeof digits, value).ptr) {}
    operator std::string_view() const { return {digits, static_cast<std::size_t>(end - digits)}; }  // NOLINT(google-explicit-constructor)
    char digits[11];
    char* end;
};

// A line with a figure, built in place: on the heap, building the lines would take
// more time than the arithmetic of some of their figures.
class Line {
public:
    // The longest line, with the widest figure and side word, fits: see kRoom.
    Line(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            piece.copy(text_ + size_, piece.size());
            size_ += piece.size();
        }
    }
    operator std::string_view() const { return {text_, size_}; }  // NOLINT(google-explicit-constructor)

    // Room for the fixed words of a line, its figure (11 digits at most) and the
    // longer side word ("hinter").
    static constexpr std::size_t kRoom = 160;
    static constexpr bool fits(std::initializer_list<std::string_view> words) {
        std::size_t size = sizeof Decimal::digits + std::string_view("hinter").size();
        for (const std::string_view word : words) size += word.size();
        return size <= kRoom;
    }

private:
    char text_[kRoom];
    std::size_t size_ = 0;
};

inline Line minimumSpace(std::int32_t mm) {
    constexpr std::string_view before = "Die Parklücke muss mindestens eine Größe von ", after = " mm haben.";
    static_assert(Line::fits({before, after}));
    return {before, Decimal(mm), after};
}
inline Line startingPosition(std::int32_t mm, const char* where) {
    constexpr std::string_view before = "Fahren Sie so lange gerade, sodass Ihr Heck um ", between = " mm ",
                               after = " dem Heck des Fahrzeugs rechts von Ihnen steht.";
    static_assert(Line::fits({before, between, after}));
    return {before, Decimal(mm), between, where, after};
}
inline Line turning(std::int32_t degrees) {
    constexpr std::string_view before =
        "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um ",
                               after = " Grad gedreht hat.";
    static_assert(Line::fits({before, after}));
    return {before, Decimal(degrees), after};
}
}  // namespace lines

// The calculation over any arithmetic that models the extended format: X must be
// constructible from double, offer + - * / and unary -, sqrt, sin, atan, ordering,
// toDouble(), parts() and fromParts() with the semantics of Extended. Each sum is
// evaluated left to right exactly as written, since the last bits decide the
// printed figures. When working is given, each quantity and figure is recorded in it
// as it is computed, from the very values the lines are made of.
template <class X>
void computeInstructionsIn(const ParkingInputs& in, const LineSink& emit, WorkingIn<X>* working = nullptr) {
    WorkingIn<X> ignored;
    WorkingIn<X>& w = working != nullptr ? *working : ignored;
    w = {};
    const X L = in.L, B = in.B, la = in.la, R = in.R, d = in.d;

    // The middle of the rear axle runs on rm at full lock.
    const X Q = sqrt(R * R - la * la);
    const double rm = ((Q * 2 - B) * 0.5).toDouble();
    w.rm = rm;

    const X T = la * la - B * B;
    const double Lmin = (sqrt(Q * (2 * B) + T) + L - la).toDouble();
    w.Lmin = Lmin;

    // The expanded form of cos(alpha) = 1 - (B + d) / (2 rm).
    const X P = sqrt(-(la - R) * (la + R));
    const X N = B * B * 2 + B * d + la * la * 4 - R * R * 4 + P * (2 * B) + P * (2 * d);
    const X D = B * B + la * la * 4 - R * R * 4;
    w.X = N / D;
    const Real6 narrowed = ToReal6(*w.X);
    w.XNarrowed = FromReal6<X>(narrowed);
    const double alpha = FromReal6<X>(ArcCos<X>(narrowed)).toDouble();
    w.alpha = alpha;

    auto figure = [](const X& value) { return TruncToInt(ToReal6(value)); };

    // Both tests compare values in the extended format, where the inputs are the
    // doubles exactly. Comparing the doubles themselves would be the same on an
    // undisturbed host, but not under denormals-are-zero, which takes two different
    // subnormals for equal. B * 0.5 must be extended anyway: half of a subnormal B is
    // exact only there (as a double it would lose its last bit). Such inputs fail
    // earlier at a square root today; the comparisons follow the evaluation rule
    // instead of relying on that.
    if (R < la) {
        w.path = Path::ImpossibleCar;
        emit(lines::kImpossibleCar);
        return;
    }
    if (B * 0.5 > R) {
        w.path = Path::HalfWidthBeyondRadius;
        emit(lines::kImpossibleCar);
    } else {
        w.path = Path::Normal;
        w.minimumSpace = figure(Lmin);
        emit(lines::minimumSpace(*w.minimumSpace));
        emit("");
        // How far the two arcs carry the car along the road.
        const X F = sin(X(alpha)) * 2 * rm;
        w.F = F;
        w.side = F > Lmin ? Side::Ahead : Side::Behind;
        w.startOffset = figure(*w.side == Side::Ahead ? F - Lmin : Lmin - F);
        emit(lines::startingPosition(*w.startOffset, sideWord(*w.side)));
    }
    emit("");
    const X degreesPerRadian = X::fromParts(false, 0xE52EE0D31E0FBDC3, 5);
    w.alphaDegrees = degreesPerRadian * alpha;
    w.turningDegrees = figure(*w.alphaDegrees);
    emit(lines::turning(*w.turningDegrees));
    emit("");
    emit(lines::kCounterSteer);
}

}  // namespace calc
