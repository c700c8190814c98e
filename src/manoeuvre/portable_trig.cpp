#include "portable_trig.h"

#include <array>
#include <cmath>

namespace manoeuvre {

namespace {

// pi/2 in three parts: the first two of 33 bits each, so that their products with a
// quadrant count below 2^20 are exact, and the rest.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiMiddle = 0x1.0b4611a6p-34;
constexpr double kHalfPiLow = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSixthPi = 0.5235987755982988;
constexpr double kSqrtThree = 1.7320508075688772;
constexpr double kTanTwelfthPi = 0.2679491924311227;

// The Taylor series' coefficients from x^3 and x^4 on: on |x| <= pi/4 the first term
// left out is below 10^-19 of the sum.
constexpr std::array<double, 8> kSinTerms{-0.16666666666666666,    0.008333333333333333,   -0.0001984126984126984,
                                          2.7557319223985893e-06,  -2.505210838544172e-08, 1.6059043836821613e-10,
                                          -7.647163731819816e-13,  2.8114572543455206e-15};
constexpr std::array<double, 8> kCosTerms{0.041666666666666664,    -0.001388888888888889,  2.48015873015873e-05,
                                          -2.755731922398589e-07,  2.08767569878681e-09,   -1.1470745597729725e-11,
                                          4.779477332387385e-14,   -1.5619206968586225e-16};
// The arctangent's from x^3 on, for |x| <= tan(pi/12), where the first left out is
// below half a unit of the last place.
constexpr std::array<double, 14> kAtanTerms{-0.3333333333333333,  0.2,   -0.14285714285714285, 0.1111111111111111,
                                            -0.09090909090909091, 0.07692307692307693, -0.06666666666666667,
                                            0.058823529411764705, -0.05263157894736842, 0.047619047619047616,
                                            -0.043478260869565216, 0.04, -0.037037037037037035, 0.034482758620689655};

// Horner's rule from the highest term down, in z = x^2.
template <std::size_t N>
double series(const std::array<double, N>& terms, double z) {
    double sum = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) sum = terms[i] + z * sum;
    return sum;
}

// x = r + quadrant * pi/2 with |r| about pi/4 at most; r is NaN where x is not finite.
struct Reduced {
    double r;
    int quadrant;  // modulo 4
};

Reduced reduced(double x) {
    if (!std::isfinite(x)) return {x - x, 0};
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPiHigh) - k * kHalfPiMiddle) - k * kHalfPiLow;
    return {r, static_cast<int>(k - 4 * std::floor(k / 4))};
}

}  // namespace

SinCos portableSinCos(double x) {
    if (x == 0) return {x, 1};
    const auto [r, quadrant] = reduced(x);
    const double z = r * r;
    const double sin = r + r * z * series(kSinTerms, z), cos = 1 - 0.5 * z + z * z * series(kCosTerms, z);
    switch (quadrant) {
        case 0: return {sin, cos};
        case 1: return {cos, -sin};
        case 2: return {-sin, -cos};
        default: return {-cos, sin};
    }
}

double portableAtan(double x) {
    if (x == 0) return x;
    if (x < 0) return -portableAtan(-x);
    if (x > 1) return kHalfPi - portableAtan(1 / x);
    if (x > kTanTwelfthPi) return kSixthPi + portableAtan((x * kSqrtThree - 1) / (x + kSqrtThree));
    return x + x * (x * x) * series(kAtanTerms, x * x);
}

}  // namespace manoeuvre
