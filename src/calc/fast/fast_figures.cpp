#include "fast/fast_figures.h"

#include <cmath>

#include "fast/bounded.h"
#include "fast/fast_trigonometry.h"

namespace calc::fast {

namespace {

// Zero, or a magnitude from 2^-64 to 2^64: then no product, sum, root or quotient of
// the calculation, nor any bound, leaves the doubles' normal range, and the relative
// rules hold.
bool inRange(double x) {
    const double size = std::fabs(x);
    return x == 0 || (size >= 0x1p-64 && size <= 0x1p64);
}

// atan of the soft-float's argument, correctly rounded to the extended format: the
// polynomial up to 1, above it atan t = pi/2 - atan(1/t).
Bounded arctangentOf(const Bounded& t) {
    if (!(t.value > t.error && t.value < 0x1p64)) return {0, kUnfollowed};
    if (t.value <= 1) {
        const double value = arctangent(t.value);
        return extendedRounded(approximated(value, polynomialError(value), t));
    }
    const Bounded reciprocal = exact(1) / t;
    const double value = arctangent(reciprocal.value);
    return extendedRounded(constants().halfPi - approximated(value, polynomialError(value), reciprocal));
}

// sin alpha, correctly rounded to the extended format, for 0 < alpha < pi: past pi/2
// as sin(pi - alpha), pi - alpha exact in doubles (Sterbenz) but for pi's own rest.
Bounded sineOf(double alpha) {
    const Bounded& pi = constants().pi;
    const Bounded y = alpha <= 0.5 * pi.value ? exact(alpha) : Bounded{pi.value - alpha, pi.error};
    const double value = sine(y.value);
    return extendedRounded(approximated(value, polynomialError(value), y));
}

// ArcCos for 2^-20 <= x < 1: sqrt(1 - x*x) / x fed to the arctangent.
std::optional<double> arcCosOfPositive(double x) {
    const Bounded v = exact(x);
    return decidedReal6(arctangentOf(sqrt(exact(1) - v * v) / v));
}

}  // namespace

std::optional<double> arcCos(double x) {
    if constexpr (!kAvailable) {
        return std::nullopt;
    }
    const double size = std::fabs(x);
    if (!(size >= 0x1p-20 && size < 1)) return std::nullopt;
    const std::optional<double> reflected = arcCosOfPositive(size);
    if (!reflected || x > 0) return reflected;
    return decidedReal6(constants().extendedPi - exact(*reflected));
}

std::optional<Figures> figures(const ParkingInputs& in) {
    if constexpr (!kAvailable) {
        return std::nullopt;
    }
    if (!(inRange(in.L) && inRange(in.B) && inRange(in.la) && inRange(in.R) && inRange(in.d) && in.B > 0 &&
          in.la > 0 && in.R > in.la && 0.5 * in.B <= in.R)) {
        return std::nullopt;
    }
    // As computeInstructionsIn computes them, operation for operation; R > la settles
    // the path (R * R - la * la, both rounded, keeps its sign), B / 2 <= R the normal one.
    const Bounded L = exact(in.L), B = exact(in.B), la = exact(in.la), R = exact(in.R), d = exact(in.d);
    const Bounded Q = sqrt(R * R - la * la);
    const Bounded rm = stored(scaled(scaled(Q, 2) - B, 0.5));
    const Bounded T = la * la - B * B;
    const Bounded Lmin = stored(sqrt(Q * scaled(B, 2) + T) + L - la);
    const Bounded P = sqrt(-(la - R) * (la + R));
    const Bounded N = scaled(B * B, 2) + B * d + scaled(la * la, 4) - scaled(R * R, 4) + P * scaled(B, 2) +
                      P * scaled(d, 2);
    const Bounded D = B * B + scaled(la * la, 4) - scaled(R * R, 4);
    const std::optional<double> narrowed = decidedReal6(N / D);
    if (!narrowed) return std::nullopt;
    const std::optional<double> alpha = arcCos(*narrowed);
    // Beyond pi's double the sine's reflection would leave its table.
    if (!alpha || !(*alpha < constants().pi.value)) return std::nullopt;

    const std::optional<std::int32_t> minimumSpace = decidedFigure(Lmin);
    const Bounded F = scaled(sineOf(*alpha), 2) * rm;
    const std::optional<Enclosure> f = enclosure(F), lmin = enclosure(Lmin);
    if (!minimumSpace || !f || !lmin) return std::nullopt;
    // F > Lmin in the extended format, Lmin the double stored.
    std::optional<Side> side;
    if (f->low > lmin->high) side = Side::Ahead;
    if (f->high <= lmin->low) side = Side::Behind;
    if (!side) return std::nullopt;
    const std::optional<std::int32_t> startOffset = decidedFigure(*side == Side::Ahead ? F - Lmin : Lmin - F);
    const std::optional<std::int32_t> turningDegrees = decidedFigure(constants().degreesPerRadian * exact(*alpha));
    if (!startOffset || !turningDegrees) return std::nullopt;
    return Figures{Path::Normal, minimumSpace, startOffset, side, turningDegrees};
}

}  // namespace calc::fast
