#include "reference/extended.h"

#include <algorithm>
#include <bit>

#include "arith/bit_cast.h"
#include "arith/rounding.h"
#include "arith/soft_extended.h"
#include "arith/traps.h"
#include "text/decimal_layout.h"
#include "text/text_to_number.h"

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

// The binary64 layout: sign, 11 exponent bits with bias 1023, 52 fraction bits.
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;

}  // namespace

Extended::Extended() noexcept {
    mpfr_custom_init(limbs_, kPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_);
}

// Taken apart on the bits rather than through MPFR's mpfr_set_d, which goes through
// the host's floating-point unit: under denormals-are-zero it reads a subnormal as 0,
// and with traps enabled it can stop the program.
Extended::Extended(double value) noexcept : Extended() {
    const auto bits = bitCast<std::uint64_t>(value);
    const bool negative = (bits & rounding::kDoubleSignBit) != 0;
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

// The text of mpfr_snprintf's "%.21Rg" (21 digits tell any two 64-bit significands
// apart), laid out here from mpfr_get_str's digits: the formatted printer's parsing
// and allocations would weigh on a batch (docs/benchmarks.md).
std::string Extended::decimal() const {
    if (!mpfr_regular_p(value_)) {
        char text[8];
        mpfr_snprintf(text, sizeof text, "%.21Rg", value_);
        return text;
    }
    char digits[kDecimalDigits + 2];  // sign, digits, NUL
    mpfr_exp_t exponent = 0;
    mpfr_get_str(digits, &exponent, 10, kDecimalDigits, value_, MPFR_RNDN);
    const bool negative = digits[0] == '-';
    return decimalLayout(negative, digits + (negative ? 1 : 0), static_cast<long>(exponent) - 1).str();
}

// Rounded on the bits, by the soft-float's own narrowing, for the same reason as the
// load: mpfr_get_d flushes a subnormal result under flush-to-zero.
double Extended::toDouble() const {
    if (mpfr_nan_p(value_)) {
        return bitCast<double>(rounding::kDoubleQuietNaN);
    }
    if (mpfr_inf_p(value_)) {
        return bitCast<double>((mpfr_signbit(value_) ? rounding::kDoubleSignBit : 0) | rounding::kDoubleInfinity);
    }
    return rounding::storedDouble(parts());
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

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    return toReference(textToNumberIn<SoftExtended>(text, decimalSeparator));
}

}  // namespace calc
