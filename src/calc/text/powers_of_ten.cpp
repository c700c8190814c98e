#include <mpfr.h>

#include "text/powers_of_ten.h"

#include "arith/host_fp_shield.h"

namespace calc {

namespace {

// 10^n rounded once to 64 significant bits. Every table entry lies well inside the
// extended range, so MPFR's default exponent range cannot interfere.
Extended::Parts roundedPowerOfTen(unsigned long n) {
    mpfr_t power;
    mpfr_init2(power, Extended::kPrecision);
    mpfr_ui_pow_ui(power, 10, n, MPFR_RNDN);
    const mpfr_exp_t exponent = mpfr_get_exp(power);  // power = 0.significand * 2^exponent
    mpfr_mul_2si(power, power, Extended::kPrecision - exponent, MPFR_RNDN);
    const Extended::Parts parts{false, static_cast<std::uint64_t>(mpfr_get_uj(power, MPFR_RNDN)),
                                static_cast<int>(exponent - 1)};
    mpfr_clear(power);
    return parts;
}

template <std::size_t N>
std::array<Extended::Parts, N> powersWithStep(unsigned long step) {
    std::array<Extended::Parts, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        table[i] = roundedPowerOfTen(step * i);
    }
    return table;
}

}  // namespace

const PowersOfTen& powersOfTen() {
    static const PowersOfTen tables = [] {
        const HostFpShield shield;
        return PowersOfTen{powersWithStep<32>(1), powersWithStep<16>(32), powersWithStep<10>(512)};
    }();
    return tables;
}

}  // namespace calc
