#pragma once

#include "calc/parking.h"
#include "calc/working.h"
#include "arith/real6.h"
#include "wording/guide.h"

namespace calc {

// The guide's lines are the window's: German, for parking on the right.
inline constexpr wording::Language kGuideLanguage = wording::Language::German;
inline constexpr wording::Kerb kGuideKerb = wording::Kerb::Right;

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
    // earlier, at a square root; the comparisons follow the evaluation rule instead of
    // relying on that.
    if (R < la) {
        w.path = Path::ImpossibleCar;
        emit(wording::impossibleCar(kGuideLanguage));
        return;
    }
    if (B * 0.5 > R) {
        w.path = Path::HalfWidthBeyondRadius;
        emit(wording::impossibleCar(kGuideLanguage));
    } else {
        w.path = Path::Normal;
        w.minimumSpace = figure(Lmin);
        emit(wording::minimumSpace(*w.minimumSpace, kGuideLanguage));
        emit("");
        // How far the two arcs carry the car along the road.
        const X F = sin(X(alpha)) * 2 * rm;
        w.F = F;
        w.side = F > Lmin ? Side::Ahead : Side::Behind;
        w.startOffset = figure(*w.side == Side::Ahead ? F - Lmin : Lmin - F);
        emit(wording::startingPosition(*w.startOffset, *w.side, kGuideLanguage, kGuideKerb));
    }
    emit("");
    const X degreesPerRadian = X::fromParts(false, 0xE52EE0D31E0FBDC3, 5);
    w.alphaDegrees = degreesPerRadian * alpha;
    w.turningDegrees = figure(*w.alphaDegrees);
    emit(wording::turning(*w.turningDegrees, kGuideLanguage));
    emit("");
    emit(wording::counterSteer(kGuideLanguage));
}

}  // namespace calc
