#include "extended.h"

#include <cmath>

#include "calc/parking.h"
#include "traps.h"

namespace calc {

namespace {

// MPFR keeps its exponent range and flags per thread; an operation owns both while
// it runs, so nothing another caller left behind can leak into a result.
void beginOperation() {
    mpfr_set_emin(Extended::kMinExponent);
    mpfr_set_emax(Extended::kMaxExponent);
    mpfr_clear_flags();
}

// The one round-and-check step behind every operation: MPFR has rounded the exact
// result to 64 bits inside the x87 range; a subnormal result is rounded once more to
// the bits it really has, as the hardware does, and the condition raised is reported.
void roundAndCheck(mpfr_ptr result, int ternary) {
    mpfr_subnormalize(result, ternary, MPFR_RNDN);
    if (mpfr_nanflag_p()) {
        trap(Condition::Invalid);
    } else if (mpfr_divby0_p()) {
        trap(Condition::ZeroDivide);
    } else if (mpfr_overflow_p()) {
        trap(Condition::Overflow);
    }
}

}  // namespace

void ReleaseThreadCaches() noexcept { mpfr_free_cache(); }

Extended::Extended() noexcept {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
}

Extended::Extended(double value) noexcept : Extended() {
    mpfr_set_d(value_, value, MPFR_RNDN);  // exact: 53 bits fit in 64
}

Extended Extended::fromParts(bool negative, std::uint64_t significand, int exponent) noexcept {
    Extended x;
    mpfr_set_uj_2exp(x.value_, significand, exponent - 63, MPFR_RNDN);
    if (negative) {
        mpfr_neg(x.value_, x.value_, MPFR_RNDN);
    }
    return x;
}

Extended::Extended(const Extended& other) noexcept : Extended() { mpfr_set(value_, other.value_, MPFR_RNDN); }

Extended& Extended::operator=(const Extended& other) noexcept {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

Extended::Parts Extended::parts() const noexcept {
    const bool negative = mpfr_signbit(value_) != 0;
    if (isZero()) {
        return {negative, 0, 0};
    }
    std::uint64_t significand = limbs_[kLimbs - 1];
    if constexpr (kLimbs == 2) {
        significand = significand << 32 | limbs_[0];
    }
    return {negative, significand, static_cast<int>(mpfr_get_exp(value_) - 1)};
}

std::string Extended::decimal() const {
    // 21 digits tell any two 64-bit significands apart; %Rg drops trailing zeros.
    char text[64];
    mpfr_snprintf(text, sizeof text, "%.21Rg", value_);
    return text;
}

double Extended::toDouble() const {
    const double result = mpfr_get_d(value_, MPFR_RNDN);
    if (std::isinf(result) && !mpfr_inf_p(value_)) {
        trap(Condition::Overflow);
    }
    return result;
}

Extended Extended::apply(UnaryOp op, const Extended& a) {
    Extended r;
    beginOperation();
    roundAndCheck(r.value_, op(r.value_, a.value_, MPFR_RNDN));
    return r;
}

Extended Extended::apply(BinaryOp op, const Extended& a, const Extended& b) {
    Extended r;
    beginOperation();
    roundAndCheck(r.value_, op(r.value_, a.value_, b.value_, MPFR_RNDN));
    return r;
}

Extended operator+(const Extended& a, const Extended& b) { return Extended::apply(mpfr_add, a, b); }
Extended operator-(const Extended& a, const Extended& b) { return Extended::apply(mpfr_sub, a, b); }
Extended operator*(const Extended& a, const Extended& b) { return Extended::apply(mpfr_mul, a, b); }
Extended operator/(const Extended& a, const Extended& b) { return Extended::apply(mpfr_div, a, b); }
Extended sqrt(const Extended& a) { return Extended::apply(mpfr_sqrt, a); }
Extended sin(const Extended& a) { return Extended::apply(mpfr_sin, a); }
Extended atan(const Extended& a) { return Extended::apply(mpfr_atan, a); }

Extended operator-(const Extended& a) noexcept {
    Extended r;
    mpfr_neg(r.value_, a.value_, MPFR_RNDN);
    return r;
}

std::partial_ordering operator<=>(const Extended& a, const Extended& b) noexcept {
    if (mpfr_unordered_p(a.value_, b.value_)) {
        return std::partial_ordering::unordered;
    }
    const int c = mpfr_cmp(a.value_, b.value_);
    if (c < 0) {
        return std::partial_ordering::less;
    }
    return c > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
}

bool operator==(const Extended& a, const Extended& b) noexcept { return mpfr_equal_p(a.value_, b.value_) != 0; }

}  // namespace calc
