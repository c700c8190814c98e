#pragma once

#include "calc/parking.h"
#include "calc/working.h"
#include "arith/real6.h"
#include "wording/guide.h"

namespace calc {

// The guide's lines are the window's: German, for parking on the right.
inline constexpr wording::Language kGuideLanguage = wording::Language::German;
inline constexpr wording::Kerb kGuideKerb = wording::Kerb::Right;

// How a click's run goes: a condition throws where it arises (trap() does), so the run
// never finds one recorded, and the inverse cosine is the arithmetic's own.
struct ThrowingRun {
    bool stopped() const noexcept { return false; }
    template <class X>
    Real6 arcCos(const Real6& x) const {
        return ArcCos<X>(x);
    }
};

// The calculation over any arithmetic that models the extended format: X must be
// constructible from double, offer + - * / and unary -, sqrt, sin, atan, ordering,
// toDouble(), parts() and fromParts() with the semantics of Extended. Each sum is
// evaluated left to right exactly as written, since the last bits decide the
// printed figures. When working is given, each quantity and figure is recorded in it
// as it is computed, from the very values the lines are made of. emit takes each line
// as a std::string_view.
//
// run says whether a condition was recorded (stopped()) and gives the inverse cosine
// of the 6-byte cosine (arcCos<X>(x), exactly ArcCos<X>'s value). A run under
// MaskedTraps goes on past a condition with NaN or infinity, so before each value is
// recorded the run ends if a condition came first: what was recorded and emitted is
// then what a throwing run leaves, and MaskedTraps::first() is what it would have
// thrown. A line is emitted only right after a value was recorded, with no operation
// in between, so the lines need no check of their own.
template <class X, class Emit, class Run = ThrowingRun>
void computeInstructionsIn(const ParkingInputs& in, Emit&& emit, WorkingIn<X>* working = nullptr,
                           const Run& run = {}) {
    WorkingIn<X> ignored;
    WorkingIn<X>& w = working != nullptr ? *working : ignored;
    w = {};
    const auto record = [&run](auto& member, const auto& value) {
        if (run.stopped()) return false;
        member = value;
        return true;
    };
    const X L = in.L, B = in.B, la = in.la, R = in.R, d = in.d;

    // The middle of the rear axle runs on rm at full lock.
    const X Q = sqrt(R * R - la * la);
    const double rm = ((Q * 2 - B) * 0.5).toDouble();
    if (!record(w.rm, rm)) return;

    const X T = la * la - B * B;
    const double Lmin = (sqrt(Q * (2 * B) + T) + L - la).toDouble();
    if (!record(w.Lmin, Lmin)) return;

    // The expanded form of cos(alpha) = 1 - (B + d) / (2 rm).
    const X P = sqrt(-(la - R) * (la + R));
    const X N = B * B * 2 + B * d + la * la * 4 - R * R * 4 + P * (2 * B) + P * (2 * d);
    const X D = B * B + la * la * 4 - R * R * 4;
    if (!record(w.X, N / D)) return;
    const Real6 narrowed = ToReal6(*w.X);
    if (!record(w.XNarrowed, FromReal6<X>(narrowed))) return;
    const double alpha = FromReal6<X>(run.template arcCos<X>(narrowed)).toDouble();
    if (!record(w.alpha, alpha)) return;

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
        if (!record(w.minimumSpace, figure(Lmin))) return;
        emit(wording::minimumSpace(*w.minimumSpace, kGuideLanguage));
        emit("");
        // How far the two arcs carry the car along the road.
        const X F = sin(X(alpha)) * 2 * rm;
        if (!record(w.F, F)) return;
        w.side = F > Lmin ? Side::Ahead : Side::Behind;
        if (!record(w.startOffset, figure(*w.side == Side::Ahead ? F - Lmin : Lmin - F))) return;
        emit(wording::startingPosition(*w.startOffset, *w.side, kGuideLanguage, kGuideKerb));
    }
    emit("");
    const X degreesPerRadian = X::fromParts(false, 0xE52EE0D31E0FBDC3, 5);
    if (!record(w.alphaDegrees, degreesPerRadian * alpha)) return;
    if (!record(w.turningDegrees, figure(*w.alphaDegrees))) return;
    emit(wording::turning(*w.turningDegrees, kGuideLanguage));
    emit("");
    emit(wording::counterSteer(kGuideLanguage));
}

}  // namespace calc
