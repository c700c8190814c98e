/*
 * Builds the tables behind powersOfTen() by asking the fallback for each multiple of a table's
 * step.
 */
#include "text/powers_of_ten.h"

#include "reference/fallback.h"

namespace calc {

namespace {

template <std::size_t N>
std::array<ExtendedParts, N> powersWithStep(unsigned step) {
    std::array<ExtendedParts, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = fallback::powerOfTen(step * static_cast<unsigned>(i));
    }
    return table;
}

}  // namespace

const PowersOfTen& powersOfTen() {
    // Each step is the span covered so far (32, then 32 * 16), so 10^1000 takes entries 8, 15 and
    // 1.
    static const PowersOfTen tables{powersWithStep<32>(1), powersWithStep<16>(32), powersWithStep<10>(512)};
    return tables;
}

}  // namespace calc
