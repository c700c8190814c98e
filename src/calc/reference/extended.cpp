#include "reference/extended.h"

#include <algorithm>
#include <bit>

#include "arith/soft_extended.h"
#include "arith/traps.h"

namespace calc::reference {

namespace {

void useExponentRange(mpfr_exp_t min, mpfr_exp_t max) {
    mpfr_set_emin(min);
    mpfr_set_emax(max);
}

// MPFR keeps its exponent range and flags per thread; an operation owns both while
// it runs, so nothing another caller left behind can leak into a result.
void beginOperation() {
    useExponentRange(Extended::kMinExponent, Extended::kMaxExponent);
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

// The binary64 layout: sign, 11 exponent bits with bias 1023, 52 fraction bits.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kQuietNaNBits = kInfinityBits | std::uint64_t{1} << 51;
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;

// The binary64 format in MPFR's terms: 53 bits, the least subnormal 2^-1074 being
// 0.1b * 2^-1073, everything below 2^1024.
constexpr mpfr_prec_t kDoublePrecision = 53;
constexpr mpfr_exp_t kDoubleMinExponent = -1073;
constexpr mpfr_exp_t kDoubleMaxExponent = 1024;

}  // namespace

Extended::Extended() noexcept {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
}

// Taken apart on the bits rather than through MPFR's mpfr_set_d, which goes through
// the host's floating-point unit: under denormals-are-zero it reads a subnormal as 0,
// and with traps enabled it can stop the program.
Extended::Extended(double value) noexcept : Extended() {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits & kSignBit) != 0;
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & kFractionBits;
    if (biased == 0x7FF) {
        mpfr_custom_init_set(value_, fraction != 0 ? MPFR_NAN_KIND : negative ? -MPFR_INF_KIND : MPFR_INF_KIND, 0,
                             kPrecision, limbs_);
        return;
    }
    // Worth significand * 2^(biased - 1075); a subnormal lacks the hidden bit and
    // shares the exponent of the smallest normal.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    assign(negative, significand, std::max(biased, 1) - 1075 + 63);
}

Extended Extended::fromParts(bool negative, std::uint64_t significand, int exponent) noexcept {
    Extended x;
    x.assign(negative, significand, exponent);
    return x;
}

// Written straight into the limbs, so that no exponent range of MPFR's is consulted.
void Extended::assign(bool negative, std::uint64_t significand, int exponent) noexcept {
    if (significand == 0) {
        mpfr_custom_init_set(value_, negative ? -MPFR_ZERO_KIND : MPFR_ZERO_KIND, 0, kPrecision, limbs_);
        return;
    }
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    limbs_[kLimbs - 1] = static_cast<mp_limb_t>(kLimbs == 2 ? significand >> 32 : significand);
    if constexpr (kLimbs == 2) {
        limbs_[0] = static_cast<mp_limb_t>(significand);
    }
    mpfr_custom_init_set(value_, negative ? -MPFR_REGULAR_KIND : MPFR_REGULAR_KIND, exponent - shift + 1, kPrecision,
                         limbs_);
}

Extended Extended::nearest(mpfr_srcptr value) {
    Extended r;
    beginOperation();
    roundAndCheck(r.value_, mpfr_set(r.value_, value, MPFR_RNDN));
    return r;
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
    char text[40];
    mpfr_snprintf(text, sizeof text, "%.21Rg", value_);
    return text;
}

// MPFR rounds to 53 bits within the extended range, where every value is, then
// narrows to the double's range, whose subnormals mpfr_subnormalize rounds once more
// from the first rounding's direction, so that no double rounding results. The bits
// are then put together by hand: mpfr_get_d goes through the host's FPU and flushes a
// subnormal under flush-to-zero.
double Extended::toDouble() const {
    if (mpfr_nan_p(value_)) {
        return std::bit_cast<double>(kQuietNaNBits);
    }
    const std::uint64_t sign = mpfr_signbit(value_) ? kSignBit : 0;
    if (isZero()) {
        return std::bit_cast<double>(sign);
    }
    if (mpfr_inf_p(value_)) {
        return std::bit_cast<double>(sign | kInfinityBits);
    }
    mp_limb_t limbs[kLimbs];
    mpfr_t stored;
    mpfr_custom_init(limbs, kDoublePrecision);
    mpfr_custom_init_set(stored, MPFR_ZERO_KIND, 0, kDoublePrecision, limbs);
    beginOperation();
    const int ternary = mpfr_set(stored, value_, MPFR_RNDN);
    useExponentRange(kDoubleMinExponent, kDoubleMaxExponent);
    mpfr_subnormalize(stored, mpfr_check_range(stored, ternary, MPFR_RNDN), MPFR_RNDN);
    useExponentRange(kMinExponent, kMaxExponent);
    if (mpfr_inf_p(stored)) {
        trap(Condition::Overflow);
        return std::bit_cast<double>(sign | kInfinityBits);
    }
    if (mpfr_zero_p(stored)) {
        return std::bit_cast<double>(sign);
    }
    // stored = m * 2^(e - 53) with m the top 53 bits of the limbs, fewer of them
    // significant for a subnormal, the rest zero.
    std::uint64_t top = limbs[kLimbs - 1];
    if constexpr (kLimbs == 2) {
        top = top << 32 | limbs[0];
    }
    const std::uint64_t m = top >> (64 - kDoublePrecision);
    const auto e = static_cast<int>(mpfr_get_exp(stored));
    if (e >= -1021) {  // normal: 2^(e - 1) at least the least normal 2^-1022
        return std::bit_cast<double>(sign | static_cast<std::uint64_t>(e + 1022) << 52 | (m & kFractionBits));
    }
    return std::bit_cast<double>(sign | m >> (-1021 - e));  // m * 2^(e - 53) in units of 2^-1074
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

Extended toReference(const SoftExtended& x) noexcept {
    const auto p = x.parts();
    return Extended::fromParts(p.negative, p.significand, p.exponent);
}

SoftExtended fromReference(const Extended& x) noexcept {
    const auto p = x.parts();
    return SoftExtended::fromParts(p.negative, p.significand, p.exponent);
}

}  // namespace calc::reference
