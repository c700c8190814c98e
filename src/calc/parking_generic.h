#pragma once

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/parking.h"
#include "calc/working.h"
#include "real6.h"

namespace calc {

namespace lines {
inline const std::string kImpossibleCar = "Fehler! Die Eingaben können keinem Auto entsprechen.";
inline const std::string kCounterSteer =
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder "
    "parallel zur Straße steht!";

// One allocation a line: joining with + took more time than the arithmetic of some
// of the figures in it.
inline std::string joined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string line;
    line.reserve(size);
    for (const std::string_view piece : pieces) line += piece;
    return line;
}

struct Decimal {
    explicit Decimal(std::int32_t value) : end(std::to_chars(digits, digits + sizeof digits, value).ptr) {}
    operator std::string_view() const { return {digits, end}; }  // NOLINT(google-explicit-constructor)
    char digits[11];
    char* end;
};

inline std::string minimumSpace(std::int32_t mm) {
    return joined({"Die Parklücke muss mindestens eine Größe von ", Decimal(mm), " mm haben."});
}
inline std::string startingPosition(std::int32_t mm, const char* where) {
    return joined({"Fahren Sie so lange gerade, sodass Ihr Heck um ", Decimal(mm), " mm ", where,
                   " dem Heck des Fahrzeugs rechts von Ihnen steht."});
}
inline std::string turning(std::int32_t degrees) {
    return joined({"Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um ",
                   Decimal(degrees), " Grad gedreht hat."});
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
