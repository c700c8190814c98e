#include "safe_distance.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "arcs.h"

namespace manoeuvre {

namespace {

// The car's dimensions the full-lock arc depends on, relative to its centre: the kerb
// side lies kerbSide from it, the road side roadSide (Q); the arc's start lies
// offset - travel behind the front car's rear, travel = 2 rm sin(alpha).
struct Car {
    double width, rearOverhang, radius;
    double kerbSide;  // rm - B/2
    double roadSide;  // rm + B/2
    double offset;    // Lmin - (L - la)
};

Car carOf(const Manoeuvre& m) {
    const double b = m.width, rm = m.radius;
    return {b, m.rearOverhang, rm, rm - b / 2, rm + b / 2, -m.spaceStart - m.rearOverhang};
}

// The full-lock arc with the safety distance d: cos(alpha) = 1 - (B + d) / (2 rm), and
// 2 rm sin(alpha), which is exact where alpha is small.
struct Arc {
    double cos;
    double travel;
};

Arc arcOf(const Car& car, double d) {
    const double across = car.width + d;
    return {1 - across / (2 * car.radius), std::sqrt(across * (4 * car.radius - across))};
}

// The largest safety distance for which the kerb side's point beside the rear axle
// comes below the front car's road side before the arc ends.
double footLast(const Car& car) { return car.kerbSide * car.width / car.roadSide; }

// The safety distances at which the kerb side's point beside the rear axle comes down
// right on the front car's rear corner while the arc lasts, where the reach below the
// road side, sqrt((B + d)(4 rm - B - d)) - offset - sqrt(d (2 rf - d)), is zero: the
// roots of a quadratic in d, ascending.
std::array<double, 2> footOnTheCorner(const Car& car) {
    const double rf = car.kerbSide, k = car.offset, b = car.width;
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // Squared twice: (E + G d)^2 = 4 k^2 d (G - d), where E + G d >= 0.
    const double g = 2 * rf, e = b * (4 * car.radius - b) - k * k;
    const double p = g * g + 4 * k * k, q = 2 * e * g - 4 * k * k * g, r = e * e;
    const double discriminant = q * q - 4 * p * r;
    if (!(discriminant >= 0)) return {kNone, kNone};
    const double half = -(q + std::copysign(std::sqrt(discriminant), q)) / 2;  // without cancellation
    std::array<double, 2> roots{half / p, half != 0 ? r / half : kNone};
    if (roots[1] < roots[0]) std::swap(roots[0], roots[1]);
    for (double& d : roots) {
        if (!(e + g * d >= 0 && d <= footLast(car))) d = kNone;
    }
    return roots;
}

// Whether the body comes into the front car on its first arc with the safety distance d,
// from the swept body itself.
bool sweptIntoFrontCar(const Manoeuvre& m, double d, double slack) {
    const Car car = carOf(m);
    const Arc arc = arcOf(car, d);
    const Pose start{{arc.travel - car.offset, m.width + d + m.width / 2}, 0};
    const Turn turn{arc.cos, arc.travel / (2 * car.radius)};
    return entersFrontCar(m, sweepOf(m, start, {start.axle.x, start.axle.y - car.radius}, turn), slack);
}

// Where the closed form does not hold: the first clear one of 64 safety distances
// evenly apart, then halving towards the last that enters the front car.
std::optional<std::int64_t> searchedSafeDistance(const Manoeuvre& m, double largest, double slack) {
    constexpr int kSteps = 64;
    double entering = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double d = std::floor(largest * i / kSteps);
        if (!sweptIntoFrontCar(m, d, slack)) {
            double clear = d;
            while (clear - entering > 1) {
                const double middle = std::floor((entering + clear) / 2);
                (sweptIntoFrontCar(m, middle, slack) ? entering : clear) = middle;
            }
            return static_cast<std::int64_t>(clear);
        }
        entering = d;
    }
    return std::nullopt;
}

// For a safety distance d from 0 to footLast, where the kerb side's point beside the
// rear axle comes below the front car's road side while the arc lasts: how far forward
// of the front car's rear it does, the furthest forward any part of the body does.
double footReach(const Car& car, double d) {
    return arcOf(car, d).travel - car.offset - std::sqrt(d * (2 * car.kerbSide - d));
}

}  // namespace

std::optional<std::int64_t> minimumSafeDistance(const Manoeuvre& m, double slack) {
    const Car car = carOf(m);
    const double largest = 2 * car.kerbSide;  // d below it turns by less than a quarter turn
    if (!(largest > 0)) return std::nullopt;
    if (car.rearOverhang >= 0) {
        if (!(footReach(car, 0) > slack)) return 0;
        for (const double root : footOnTheCorner(car)) {
            const double d = std::ceil(root);
            if (d >= 1 && d <= footLast(car) && d < largest && !(footReach(car, d) > slack)) {
                return static_cast<std::int64_t>(d);
            }
        }
    }
    return searchedSafeDistance(m, largest, slack);
}

}  // namespace manoeuvre
