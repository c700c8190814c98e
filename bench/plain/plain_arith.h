#pragma once

// The guide's arithmetic as a plain C++ program has it: the host's own floating point,
// the exception flags read after every operation, the 6-byte real's conversions on the
// value's bits. Two units: the x87's long double, whose status word fnstsw reads, and
// SSE's double, whose MXCSR stmxcsr reads (inexact: a speed reference only). x86 only.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plain {

// Why a record has no complete guide, as the guide's exceptions name it.
enum class Kind { ConvertError, InvalidOp, ZeroDivide, Overflow };

// Thrown by the first operation that fails; text is the number text that could not be read.
struct Failed {
    Kind kind;
    std::string_view text;
};

// The flags both units keep in the same low bits; the others (denormal, underflow,
// precision) are no failure.
inline constexpr unsigned kInvalid = 0x01, kZeroDivide = 0x04, kOverflow = 0x08;
inline constexpr unsigned kFailures = kInvalid | kZeroDivide | kOverflow;

[[noreturn]] inline void fail(unsigned flags) {
    throw Failed{(flags & kInvalid) != 0 ? Kind::InvalidOp : (flags & kZeroDivide) != 0 ? Kind::ZeroDivide : Kind::Overflow,
                 {}};
}

// The flags are read from the result still in its register, so the reading waits for
// the operation; the branch on them keeps later operations after it.
struct X87 {
    using Real = long double;
    static void clearFlags() { asm volatile("fnclex"); }
    static unsigned flagsAfter(Real result) {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=a"(status) : "f"(result));
        return status;
    }
    // After a store to a double, fstpl's flags.
    static unsigned flagsAfterStore(double stored) {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=a"(status) : "x"(stored));
        return status;
    }
    // The instruction itself: sqrtl, for errno, takes negative arguments to code that
    // raises invalid in SSE's flags rather than the x87's.
    static Real sqrt(Real x) {
        asm("fsqrt" : "+t"(x));
        return x;
    }
    static Real sin(Real x) { return sinl(x); }
    static Real atan(Real x) { return atanl(x); }
    static constexpr const char* kDecimalFormat = "%.21Lg";
};

struct Sse {
    using Real = double;
    static void clearFlags() {
        std::uint32_t control;
        asm volatile("stmxcsr %0" : "=m"(control));
        control &= ~0x3Fu;
        asm volatile("ldmxcsr %0" : : "m"(control));
    }
    static unsigned flagsAfter(Real result) {
        std::uint32_t control;
        asm volatile("stmxcsr %0" : "=m"(control) : "x"(result));
        return control;
    }
    static unsigned flagsAfterStore(double stored) { return flagsAfter(stored); }
    static Real sqrt(Real x) {
        asm("sqrtsd %0, %0" : "+x"(x));
        return x;
    }
    static Real sin(Real x) { return std::sin(x); }
    static Real atan(Real x) { return std::atan(x); }
    static constexpr const char* kDecimalFormat = "%.21g";
};

// A value of the unit U, every operation checked.
template <class U>
class Num {
public:
    using Real = typename U::Real;
    Num(Real value) : value_(value) {}  // NOLINT(google-explicit-constructor): formulas read as written
    Real value() const { return value_; }

    friend Num operator+(Num a, Num b) { return checked(a.value_ + b.value_); }
    friend Num operator-(Num a, Num b) { return checked(a.value_ - b.value_); }
    friend Num operator*(Num a, Num b) { return checked(a.value_ * b.value_); }
    friend Num operator/(Num a, Num b) { return checked(a.value_ / b.value_); }
    friend Num operator-(Num a) { return Num(-a.value_); }
    friend Num sqrt(Num a) { return checked(U::sqrt(a.value_)); }
    friend Num sin(Num a) { return checked(U::sin(a.value_)); }
    friend Num atan(Num a) { return checked(U::atan(a.value_)); }
    friend bool operator<(Num a, Num b) { return a.value_ < b.value_; }
    friend bool operator>(Num a, Num b) { return a.value_ > b.value_; }

    // Stored into a double, as the guide keeps its quantities.
    double stored() const {
        const auto result = static_cast<double>(value_);
        if (const unsigned flags = U::flagsAfterStore(result); (flags & kFailures) != 0) fail(flags);
        return result;
    }

private:
    static Num checked(Real result) {
        if (const unsigned flags = U::flagsAfter(result); (flags & kFailures) != 0) fail(flags);
        return result;
    }
    Real value_;
};

// A finite value as sign, significand with its top bit set (0 for zero) and exponent:
// significand * 2^(exponent - 63).
struct Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

inline Parts partsOf(long double x) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    const bool negative = (signAndExponent & 0x8000) != 0;
    if (significand == 0) return {negative, 0, 0};
    const int biased = signAndExponent & 0x7FFF;
    const int shift = __builtin_clzll(significand);
    return {negative, (biased == 0 ? -16382 : biased - 16383) - shift, significand << shift};
}

inline Parts partsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0 && fraction == 0) return {negative, 0, 0};
    const std::uint64_t significand = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int shift = __builtin_clzll(significand);
    return {negative, (biased == 0 ? -1022 : biased - 1023) + 11 - shift, significand << shift};
}

// The 6-byte real as its fields: a 40-bit significand with its hidden bit, 0 for zero,
// worth significand * 2^(exponent - 39), exponents from -128 to 126.
struct Real6 {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
    bool isZero() const { return significand == 0; }
};

inline constexpr Real6 kHalfPiReal6{false, 0, 0xC90FDAA221};

// The top 40 bits, rounded to nearest with ties away from zero; below 2^-128 zero,
// beyond the range Overflow.
template <class U>
Real6 toReal6(Num<U> x) {
    const Parts p = partsOf(x.value());
    if (p.significand == 0) return {};
    std::uint64_t kept = (p.significand >> 24) + (p.significand >> 23 & 1);
    int exponent = p.exponent;
    if (kept >> 40 != 0) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent + 129 <= 0) return {};
    if (exponent + 129 >= 256) fail(kOverflow);
    return {p.negative, exponent, kept};
}

template <class U>
Num<U> fromReal6(const Real6& r) {
    using Real = typename U::Real;
    if (r.isZero()) return Real(0);
    // 40 bits and these exponents fit either unit exactly.
    const Real magnitude = std::ldexp(static_cast<Real>(r.significand), r.exponent - 39);
    return r.negative ? -magnitude : magnitude;
}

// Truncation toward zero; Invalid outside the 32-bit signed range.
inline std::int32_t truncToInt(const Real6& r) {
    if (r.isZero() || r.exponent < 0) return 0;
    if (r.exponent > 31) fail(kInvalid);
    const std::uint64_t magnitude = r.significand >> (39 - r.exponent);
    if (magnitude > (r.negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) fail(kInvalid);
    return r.negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                      : static_cast<std::int32_t>(magnitude);
}

// The inverse cosine of the old run-time library: sqrt(1 - x*x) / x to the arctangent,
// negative arguments reflected about pi/2.
template <class U>
Real6 arcCos(const Real6& x) {
    using Real = typename U::Real;
    const Num<U> pi = static_cast<Real>(0xC90FDAA22168C235p-62L);
    if (x.negative) {
        const Real6 reflected = arcCos<U>(toReal6(-fromReal6<U>(x)));
        return toReal6(pi - fromReal6<U>(reflected));
    }
    if (x.isZero()) return kHalfPiReal6;
    const Num<U> v = fromReal6<U>(x);
    const Num<U> p = v * v;
    const Num<U> s = sqrt(Num<U>(1) - p);
    return toReal6(atan(s / v));
}

}  // namespace plain
