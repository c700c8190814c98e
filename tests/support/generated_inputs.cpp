/*
 * Makes parking inputs for the tests: plausible cars, values from across the double range, and a
 * fixed grid computed from the index alone. The random records take their values from one
 * generator's state, so adding, removing or reordering a draw changes the records that follow.
 */
#include "generated_inputs.h"

#include <array>
#include <bit>

namespace calc::testing {

std::uint64_t Random::next() noexcept {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::int64_t Random::between(std::int64_t lo, std::int64_t hi) noexcept {
    // Needs lo <= hi. The span must not cover all 64-bit values, or the divisor would wrap to 0.
    return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

namespace {

// Whole millimetres, or tenths of one.
double millimetres(Random& random, std::int64_t lo, std::int64_t hi) {
    if (random.chance(50)) {
        return static_cast<double>(random.between(lo, hi));
    }
    return static_cast<double>(random.between(lo * 10, hi * 10)) / 10;
}

double anyMagnitude(Random& random) {
    // Biased exponents 0 (subnormals, down to about 1e-320) to 2046 would include
    // values up to 1.8e308; the top of the range is kept below 1e308.
    const std::uint64_t biased = static_cast<std::uint64_t>(random.between(0, 2046));
    std::uint64_t fraction = random.next() & 0x000FFFFFFFFFFFFFu;
    if (biased == 0 && fraction < 0x1000) {
        fraction |= 0x1000;  // not below about 2e-320
    }
    // The sign bit stays clear, and an exponent of at most 2046 rules out infinity and NaN.
    const double value = std::bit_cast<double>(biased << 52 | fraction);
    return value > 1e308 ? 1e308 : value;
}

double wideRange(Random& random, double realistic) {
    // One in ten is a zero, two in ten are realistic, and the other seven take any magnitude.
    const auto pick = random.between(0, 9);
    if (pick == 0) {
        return random.chance(50) ? 0.0 : -0.0;
    }
    if (pick <= 2) {
        return realistic;
    }
    const double magnitude = anyMagnitude(random);
    return random.chance(30) ? -magnitude : magnitude;
}

}  // namespace

ParkingInputs realisticCar(Random& random) {
    ParkingInputs car{};
    car.L = millimetres(random, 2500, 6000);
    car.B = millimetres(random, 1400, 2200);
    car.la = millimetres(random, 1800, 3500);
    // The radius as a multiple of the wheelbase, 0.9 to 2.6 in steps of 0.001.
    car.R = static_cast<double>(random.between(900, 2600)) * car.la / 1000;
    car.d = millimetres(random, 0, 1500);
    return car;
}

ParkingInputs wideRangeValues(Random& random) {
    const ParkingInputs car = realisticCar(random);
    // Braces evaluate left to right, which fixes the order of the draws.
    return {wideRange(random, car.L), wideRange(random, car.B), wideRange(random, car.la), wideRange(random, car.R),
            wideRange(random, car.d)};
}

ParkingInputs gridRecord(int index) {
    static constexpr std::array<double, kGridValues> kValues = {-2000, 0, 200, 500, 800, 1000, 1700, 2500, 4000, 5000};
    double fields[5];
    // The index's decimal digits, last one first, choose the fields: 321 gives L = 0, B = 200, la
    // = 500, and -2000 for R and d.
    for (double& field : fields) {
        field = kValues[static_cast<std::size_t>(index % kGridValues)];
        index /= kGridValues;
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

}  // namespace calc::testing
