#include "arith/hard_cases/hard_cases.h"

#include <cstdint>

#include <mpfr.h>

#include "calc/host_fp_shield.h"
#include "calc/thread_caches.h"

namespace calc {

// Beside the MPFR calls whose constants fill those caches.
void ReleaseThreadCaches() noexcept { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

namespace hard_cases {

namespace {

// The extended format in MPFR's terms, whose significands lie in [1/2, 1).
constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

// While alive: the default floating-point environment, for MPFR's own use of
// doubles, and the extended exponent range, which subnormalising relies on. MPFR
// keeps the range per thread; the caller's returns at the end.
class ExtendedContext {
public:
    ExtendedContext() noexcept : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(kMinExponent);
        mpfr_set_emax(kMaxExponent);
    }
    ~ExtendedContext() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedContext(const ExtendedContext&) = delete;
    ExtendedContext& operator=(const ExtendedContext&) = delete;

private:
    HostFpShield shield_;
    mpfr_exp_t emin_, emax_;
};

// A 64-bit variable, cleared at the end of the scope.
class Variable {
public:
    Variable() { mpfr_init2(value_, kPrecision); }
    ~Variable() { mpfr_clear(value_); }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    operator mpfr_ptr() { return value_; }  // NOLINT(google-explicit-constructor): reads as MPFR's own

private:
    mpfr_t value_;
};

// Exact: the significand fits the precision, the exponent the range.
void load(mpfr_ptr v, bool negative, const ExtendedParts& x) {
    mpfr_set_uj_2exp(v, x.significand, x.exponent - 63, MPFR_RNDN);
    if (negative) {
        mpfr_neg(v, v, MPFR_RNDN);
    }
}

ExtendedParts partsOf(mpfr_ptr v) {
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_zero_p(v)) {
        return {negative, 0, 0};
    }
    const mpfr_exp_t exponent = mpfr_get_exp(v);
    mpfr_set_exp(v, kPrecision);  // the significand as an integer, exact
    mpfr_abs(v, v, MPFR_RNDN);
    return {negative, static_cast<std::uint64_t>(mpfr_get_uj(v, MPFR_RNDN)), static_cast<int>(exponent - 1)};
}

ExtendedParts correctlyRounded(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), const ExtendedParts& x) {
    const ExtendedContext context;
    Variable argument, result;
    load(argument, x.negative, x);
    mpfr_subnormalize(result, f(result, argument, MPFR_RNDN), MPFR_RNDN);
    return partsOf(result);
}

}  // namespace

ExtendedParts sine(const ExtendedParts& x) { return correctlyRounded(mpfr_sin, x); }

ExtendedParts arctangent(const ExtendedParts& x) { return correctlyRounded(mpfr_atan, x); }

long decimalDigits(const ExtendedParts& x, int count, char* digits) {
    const ExtendedContext context;
    Variable magnitude;
    load(magnitude, false, x);
    mpfr_exp_t exponent = 0;
    mpfr_get_str(digits, &exponent, 10, static_cast<std::size_t>(count), magnitude, MPFR_RNDN);
    return static_cast<long>(exponent) - 1;
}

}  // namespace hard_cases

}  // namespace calc
