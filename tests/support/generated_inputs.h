#pragma once

#include <cstdint>
#include <vector>

#include "calc/parking.h"

namespace calc::testing {

// SplitMix64: tiny, and the same sequence on every platform and library, so a seed
// names the same records everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) noexcept : state_(seed) {}
    std::uint64_t next() noexcept;
    // Uniform enough in [lo, hi] for test data.
    std::int64_t between(std::int64_t lo, std::int64_t hi) noexcept;
    bool chance(unsigned percent) noexcept { return next() % 100 < percent; }

private:
    std::uint64_t state_;
};

// Dimensions a real car could have: length 2500-6000, width 1400-2200, wheelbase
// 1800-3500, turning radius 0.9-2.6 x wheelbase, safety distance 0-1500, in whole
// millimetres or tenths.
ParkingInputs realisticCar(Random& random);

// Each field independently: a zero of either sign, a realistic value, or a double of
// random sign, exponent and significand from the subnormals (1e-320) up to 1e308.
ParkingInputs wideRangeValues(Random& random);

// The ten round values per field whose combinations make up the grid, and the grid
// record with this index (0 to 10^5 - 1).
inline constexpr int kGridValues = 10;
inline constexpr int kGridRecords = 100000;
ParkingInputs gridRecord(int index);

}  // namespace calc::testing
