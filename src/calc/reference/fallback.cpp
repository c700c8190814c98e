#include "reference/fallback.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gmp.h>
#include <mpfr.h>

#include "arith/host_fp_shield.h"
#include "calc/thread_caches.h"
#include "reference/extended.h"

namespace calc {

// Beside the MPFR arithmetic whose sine and arctangent fill those caches.
void ReleaseThreadCaches() noexcept { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

namespace fallback {

namespace {

using wide::U128;

Extended reference(const ExtendedParts& x) { return Extended::fromParts(x.negative, x.significand, x.exponent); }

// An MPFR value, |v| < 2^(127 - fractionBits), rounded to fixed point.
U128 toFixed(mpfr_srcptr v, int fractionBits) {
    mpfr_t scaled;
    mpz_t rounded;
    mpfr_init2(scaled, mpfr_get_prec(v));
    mpz_init(rounded);
    mpfr_mul_2ui(scaled, v, static_cast<unsigned long>(fractionBits), MPFR_RNDN);
    mpfr_get_z(rounded, scaled, MPFR_RNDN);
    std::uint64_t words[2] = {};  // least significant first
    std::size_t count = 0;
    mpz_export(words, &count, -1, sizeof words[0], 0, 0, rounded);
    const U128 magnitude{words[1], words[0]};
    const bool negative = mpz_sgn(rounded) < 0;
    mpz_clear(rounded);
    mpfr_clear(scaled);
    return negative ? wide::subtract(U128{}, magnitude) : magnitude;
}

// Variables of 256 bits, far beyond the 126 the tables keep.
class Scratch {
public:
    explicit Scratch(std::initializer_list<mpfr_ptr> variables) : variables_(variables) {
        for (mpfr_ptr v : variables_) {
            mpfr_init2(v, 256);
        }
    }
    ~Scratch() {
        for (mpfr_ptr v : variables_) {
            mpfr_clear(v);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

private:
    std::vector<mpfr_ptr> variables_;
};

// Stores t, the coefficient of h^j, as that of u^j, and j times it as a slope's.
void store(const TaylorShape& shape, int j, mpfr_ptr t, U128* coefficients, std::int64_t* slopes) {
    mpfr_div_2ui(t, t, static_cast<unsigned long>(shape.scaleBits * j), MPFR_RNDN);
    coefficients[j] = toFixed(t, shape.fractionBits);
    if (j >= 1 && j <= shape.slopeDegree) {
        mpfr_mul_ui(t, t, static_cast<unsigned long>(j), MPFR_RNDN);
        slopes[j] = static_cast<std::int64_t>(toFixed(t, shape.slopeFractionBits).lo);
    }
}

}  // namespace

ExtendedParts sine(const ExtendedParts& x) {
    const HostFpShield shield;
    return sin(reference(x)).parts();
}

ExtendedParts arctangent(const ExtendedParts& x) {
    const HostFpShield shield;
    return atan(reference(x)).parts();
}

std::string decimal(const ExtendedParts& x) {
    const HostFpShield shield;
    return reference(x).decimal();
}

// Every entry lies well inside the extended range, so MPFR's default exponent range
// cannot interfere.
ExtendedParts powerOfTen(unsigned n) {
    const HostFpShield shield;
    mpfr_t power;
    mpfr_init2(power, Extended::kPrecision);
    mpfr_ui_pow_ui(power, 10, n, MPFR_RNDN);
    const mpfr_exp_t exponent = mpfr_get_exp(power);  // power = 0.significand * 2^exponent
    mpfr_mul_2si(power, power, Extended::kPrecision - exponent, MPFR_RNDN);
    const ExtendedParts parts{false, static_cast<std::uint64_t>(mpfr_get_uj(power, MPFR_RNDN)),
                              static_cast<int>(exponent - 1)};
    mpfr_clear(power);
    return parts;
}

U128 fixedPi(int halvings, int fractionBits) {
    const HostFpShield shield;
    mpfr_t pi;
    const Scratch scratch{pi};
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_div_2ui(pi, pi, static_cast<unsigned long>(halvings), MPFR_RNDN);
    return toFixed(pi, fractionBits);
}

void taylorTerms(Series series, int point, const TaylorShape& shape, U128* coefficients, std::int64_t* slopes) {
    const HostFpShield shield;
    mpfr_t c, s, k, x, y, re, im, t;
    const Scratch scratch{c, s, k, x, y, re, im, t};
    mpfr_set_si(x, point, MPFR_RNDN);
    mpfr_div_2ui(x, x, static_cast<unsigned long>(shape.scaleBits), MPFR_RNDN);
    if (series == Series::Sine) {
        // The j-th derivative of sin runs through sin, cos, -sin, -cos.
        mpfr_sin_cos(s, c, x, MPFR_RNDN);
        mpfr_set_ui(k, 1, MPFR_RNDN);  // 1/j!
        for (int j = 0; j <= shape.degree; ++j) {
            if (j > 0) {
                mpfr_div_ui(k, k, static_cast<unsigned long>(j), MPFR_RNDN);
            }
            mpfr_mul(t, j % 2 == 0 ? s : c, k, MPFR_RNDN);
            if (j % 4 >= 2) {
                mpfr_neg(t, t, MPFR_RNDN);
            }
            store(shape, j, t, coefficients, slopes);
        }
        return;
    }
    // atan^(j)(c) / j! = (-1)^(j-1) Im(z^j) / j with z = 1 / (c - i) = (c + i) / (1 + c^2).
    mpfr_atan(t, x, MPFR_RNDN);
    store(shape, 0, t, coefficients, slopes);
    mpfr_sqr(k, x, MPFR_RNDN);
    mpfr_add_ui(k, k, 1, MPFR_RNDN);
    mpfr_div(x, x, k, MPFR_RNDN);     // Re z
    mpfr_ui_div(y, 1, k, MPFR_RNDN);  // Im z
    mpfr_set(re, x, MPFR_RNDN);
    mpfr_set(im, y, MPFR_RNDN);
    for (int j = 1; j <= shape.degree; ++j) {
        if (j > 1) {  // (re + i im) * (x + i y)
            mpfr_mul(t, re, x, MPFR_RNDN);
            mpfr_mul(s, im, y, MPFR_RNDN);
            mpfr_sub(t, t, s, MPFR_RNDN);
            mpfr_mul(s, re, y, MPFR_RNDN);
            mpfr_mul(c, im, x, MPFR_RNDN);
            mpfr_add(im, s, c, MPFR_RNDN);
            mpfr_set(re, t, MPFR_RNDN);
        }
        mpfr_div_ui(t, im, static_cast<unsigned long>(j), MPFR_RNDN);
        if (j % 2 == 0) {
            mpfr_neg(t, t, MPFR_RNDN);
        }
        store(shape, j, t, coefficients, slopes);
    }
}

}  // namespace fallback

}  // namespace calc
