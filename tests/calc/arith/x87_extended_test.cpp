// The FPU backend must round and fail exactly like Extended before the two can be
// compared on whole calculations.

#include "x87_extended.h"

#include <string>

#include <gtest/gtest.h>

#include "expect_failure.h"
#include "host_fp_state.h"
#include "parts_text.h"

#ifdef PARKANLEITUNG_HAVE_X87

namespace calc::testing {
namespace {

using reference::Extended;

enum class Op { Add, Sub, Mul, Div, Sqrt, Sin, Atan, ToDouble };

// Converting through Extended gives both backends the same sign, significand and exponent to start
// from, so a difference can only come from the operation tested.
Extended::Parts of(double value) { return Extended(value).parts(); }
// 2^exponent.
Extended::Parts power2(int exponent) { return {false, 0x8000000000000000u, exponent}; }
// All 64 significand bits set: (2 - 2^-63) * 2^16383, one step below 2^16384. It is both an
// operand and the limit beyond which text() reports an infinity.
const Extended::Parts kLargest{false, 0xFFFFFFFFFFFFFFFFu, 16383};
const Extended::Parts kSmallestNormal = power2(-16382);

// Operands are kept as raw parts, not as a backend's number, so that one case can be run on either
// backend.
struct OpCase {
    const char* name;
    Op op;
    Extended::Parts a;
    Extended::Parts b;
    std::string failure;  // unmasked
};

template <class X>
std::string text(const X& x) {
    // This has to come first: a NaN compares false with everything, so it would pass the infinity
    // check below and be printed as parts.
    if (!(x == x)) {
        return "NaN";
    }
    // An infinity is recognised by comparison alone, as a value beyond the largest finite one,
    // which needs nothing of X but its operators.
    const X largest = X::fromParts(false, kLargest.significand, kLargest.exponent);
    if (x > largest || x < -largest) {
        return x > 0 ? "+inf" : "-inf";
    }
    return partsText(x.parts());
}

template <class X>
std::string evaluate(const OpCase& c) {
    // Both operands are built for every operation, the unused one from zeroed parts.
    const X a = X::fromParts(c.a.negative, c.a.significand, c.a.exponent);
    const X b = X::fromParts(c.b.negative, c.b.significand, c.b.exponent);
    switch (c.op) {
        case Op::Add: return text(a + b);
        case Op::Sub: return text(a - b);
        case Op::Mul: return text(a * b);
        case Op::Div: return text(a / b);
        case Op::Sqrt: return text(sqrt(a));
        case Op::Sin: return text(sin(a));
        case Op::Atan: return text(atan(a));
        case Op::ToDouble: return doubleText(a.toDouble());
    }
    return "";
}

// The result, or the failure kind, with traps armed.
template <class X>
std::string armed(const OpCase& c) {
    // Only the calculation's own exceptions become text; any other escapes and fails the test.
    try {
        return evaluate<X>(c);
    } catch (const Exception& e) {
        return e.kind();
    }
}

// The masked result and the conditions recorded.
template <class X>
std::string masked(const OpCase& c) {
    // The guard must outlive both the evaluation and the queries below, since it is what holds the
    // recorded conditions. Dividing 1 by 0 thus reads "+inf zero-divide".
    const MaskedTraps traps;
    std::string result = evaluate<X>(c);
    for (auto [condition, name] : {std::pair{Condition::Invalid, " invalid"}, std::pair{Condition::ZeroDivide, " zero-divide"},
                                   std::pair{Condition::Overflow, " overflow"}}) {
        if (traps.raised(condition)) {
            result += name;
        }
    }
    return result;
}

class X87Operation : public ::testing::TestWithParam<OpCase> {};

TEST_P(X87Operation, MatchesExtendedArmedAndMasked) {
    const OpCase& c = GetParam();
    const std::string product = armed<Extended>(c);
    EXPECT_EQ(armed<X87>(c), product);
    // A case that names no failure compares "" with "" here; its value is checked only against the
    // other backend.
    EXPECT_EQ(c.failure.empty() ? "" : product, c.failure);
    EXPECT_EQ(masked<X87>(c), masked<Extended>(c));
}

// Worked cases: 1 + 2^-64 lies half a step above 1 and goes to the even 1. Halving
// 0x8000000000000003 at the lowest normal exponent leaves 0x4000000000000001 and a half, which
// goes to the even ...02. A double drops the low 11 bits: ...F7FF rounds up to ...F800, the
// largest double, while ...FC00 is a tie above that odd value and carries to 2^1024, an overflow.
INSTANTIATE_TEST_SUITE_P(
    RoundingAndConditions, X87Operation,
    ::testing::Values(
        OpCase{"tie_to_even_down", Op::Add, of(1), power2(-64), kNone},
        OpCase{"tie_to_even_up", Op::Add, of(1 + 0x1p-52), {false, 0xC000000000000000u, -64}, kNone},
        OpCase{"cancellation", Op::Sub, of(1), power2(-70), kNone},
        OpCase{"product_rounds", Op::Mul, of(1 + 0x1p-52), of(1 - 0x1p-53), kNone},
        OpCase{"third", Op::Div, of(1), of(3), kNone},
        OpCase{"tenth", Op::Div, of(1), of(10), kNone},
        OpCase{"root_two", Op::Sqrt, of(2), {}, kNone},
        OpCase{"root_negative_zero", Op::Sqrt, of(-0.0), {}, kNone},
        OpCase{"subnormal_quotient", Op::Div, kSmallestNormal, of(3), kNone},
        OpCase{"subnormal_product_tie", Op::Mul, {false, 0x8000000000000003u, -16382}, of(0.5), kNone},
        OpCase{"underflow_to_zero", Op::Mul, power2(-16000), power2(-1000), kNone},
        OpCase{"sine", Op::Sin, of(0.789083247722374), {}, kNone},
        OpCase{"arctangent", Op::Atan, of(1.0 / 3), {}, kNone},
        OpCase{"double_nearest", Op::ToDouble, {false, 0xAAAAAAAAAAAAAAABu, -2}, {}, kNone},
        OpCase{"double_subnormal", Op::ToDouble, {false, 0xC000000000000000u, -1074}, {}, kNone},
        OpCase{"double_largest", Op::ToDouble, {false, 0xFFFFFFFFFFFFF7FFu, 1023}, {}, kNone},
        OpCase{"root_of_negative", Op::Sqrt, of(-1), {}, kInvalid},
        OpCase{"zero_by_zero", Op::Div, of(0), of(-0.0), kInvalid},
        OpCase{"one_by_zero", Op::Div, of(1), of(0), kZeroDivide},
        OpCase{"minus_one_by_zero", Op::Div, of(-1), of(0), kZeroDivide},
        OpCase{"sum_overflows", Op::Add, kLargest, kLargest, kOverflow},
        OpCase{"product_overflows", Op::Mul, power2(16000), power2(1000), kOverflow},
        OpCase{"quotient_overflows", Op::Div, kLargest, of(0.5), kOverflow},
        OpCase{"double_rounds_to_overflow", Op::ToDouble, {false, 0xFFFFFFFFFFFFFC00u, 1023}, {}, kOverflow},
        OpCase{"double_overflows", Op::ToDouble, power2(1024), {}, kOverflow}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(X87Backend, RestoresTheCallersControlWordAlsoAfterAFailure) {
    const ChangedHostState changed(HostState::X87Precision53);
    // Read after the change, so the word expected back is the caller's 53-bit one, not the
    // default.
    const std::uint16_t before = x87ControlWord();
    // The failure leaves by an exception, so the control word has to be restored during unwinding
    // too.
    EXPECT_THROW(sqrt(X87(-1)), EInvalidOp);
    // A quotient computed at the caller's 53 bits would have its low 11 significand bits zero and
    // differ from Extended's 0xAAAAAAAAAAAAAAAB.
    EXPECT_EQ(text(X87(1) / X87(3)), text(Extended(1) / Extended(3)));
    EXPECT_EQ(x87ControlWord(), before);
}

// A caller that unmasked the invalid-operation exception must not be hit by a flag
// the backend left pending (the next x87 instruction would raise SIGFPE).
TEST(X87Backend, LeavesNoPendingExceptionForACallerThatUnmasksThem) {
    const std::uint16_t before = x87ControlWord();
    // Bit 0 of the control word masks the invalid-operation exception; clearing it lets that
    // exception trap.
    const std::uint16_t invalidUnmasked = static_cast<std::uint16_t>(before & ~0x0001u);
    asm volatile("fldcw %0" : : "m"(invalidUnmasked));
    EXPECT_THROW(sqrt(X87(-1)), EInvalidOp);
    // Volatile keeps the multiplication from being folded at compile time, so x87 instructions
    // really run while the exception is unmasked.
    volatile long double callerValue = 2;
    callerValue = callerValue * callerValue;
    // The original word is put back before the check, so the test framework and later tests do not
    // run with the exception unmasked.
    asm volatile("fldcw %0" : : "m"(before));
    EXPECT_EQ(callerValue, 4);
}

}  // namespace
}  // namespace calc::testing

#endif
