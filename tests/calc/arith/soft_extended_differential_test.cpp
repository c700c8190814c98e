// The soft-float against the MPFR model and the x87 FPU, one operation at a time, on
// random operands drawn mostly from the classes where arithmetic goes wrong: ties and
// exact results, cancellation, subnormals, the overflow boundary, zeros and signs,
// and under MaskedTraps infinities and NaNs. Size: PARKANLEITUNG_OPERANDS per
// operation and host state (default 10^7 as found, a tenth in the other states).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "differential_run.h"
#include "reference/extended.h"
#include "generated_inputs.h"
#include "parts_text.h"
#include "arith/soft_extended.h"
#include "arith/traps.h"
#include "x87_extended.h"

namespace calc::testing {
namespace {

using reference::Extended;

// An operand as sign, significand and exponent (Extended::Parts), or a special value.
struct Operand {
    // Only a finite operand uses all of parts. An infinity takes just the sign from it, and a NaN
    // nothing. The default is plus zero.
    enum class Kind { Finite, Infinite, NaN } kind = Kind::Finite;
    Extended::Parts parts{false, 0, 0};
};

// Keeps only the significand bits a value of this exponent has (fewer for subnormals).
Extended::Parts representable(bool negative, std::uint64_t significand, int exponent) {
    // Forcing the top bit means this function cannot produce a zero, so callers build zeros
    // themselves.
    significand |= std::uint64_t{1} << 63;
    exponent = std::clamp(exponent, -16445, 16383);
    if (exponent < -16382) {
        // Subnormals keep their top bit set and an exponent below -16382, and lose low bits
        // instead. Exponent -16385 clears the lowest three. The clamp above holds lost to at most
        // 63, which keeps the shift defined.
        const int lost = -16382 - exponent;
        significand &= ~((std::uint64_t{1} << lost) - 1);
    }
    return {negative, significand, exponent};
}

// The results may have a clear top bit or be zero; representable sets that bit afterwards. Half
// the draws are left as plain random bits.
std::uint64_t significandBits(Random& random) {
    const std::uint64_t bits = random.next();
    switch (random.next() % 4) {
        case 0: return bits << (random.next() % 64);  // few bits: exact results and ties
        case 1: return ~std::uint64_t{0} << (random.next() % 64);  // runs of ones: carries
        default: return bits;
    }
}

Operand randomOperand(Random& random, bool specials) {
    const bool negative = random.chance(50);
    const std::uint64_t bits = significandBits(random);
    Operand op;
    // The tenth class, infinities and NaNs, can be drawn only with specials. The others are
    // equally likely, apart from the ordinary exponents, which take three of the numbers.
    switch (random.next() % (specials ? 10 : 9)) {
        case 0:
        case 1:
        case 2: op.parts = representable(negative, bits, static_cast<int>(random.between(-70, 70))); break;
        // These two classes stay within about 70 exponents of the top and the bottom of the range,
        // a little more than the 64 bits of a significand, so that sums and products often cross
        // the limits.
        case 3: op.parts = representable(negative, bits, static_cast<int>(random.between(16383 - 70, 16383))); break;
        case 4: op.parts = representable(negative, bits, static_cast<int>(random.between(-16445, -16382 + 70))); break;
        case 5: op.parts = representable(negative, bits, static_cast<int>(random.between(-16382, 16383))); break;
        case 6: {  // any double, the values the calculation loads
            double d;
            // Clears the exponent field of a random double, keeping its sign and fraction, and
            // puts in a new exponent. The value 2047 is left out because it would encode an
            // infinity or NaN; 0 gives subnormals and zeros.
            const std::uint64_t raw = (random.next() & ~(std::uint64_t{0x7FF} << 52)) |
                                      static_cast<std::uint64_t>(random.between(0, 2046)) << 52;
            std::memcpy(&d, &raw, sizeof d);
            const auto p = Extended(d).parts();
            // A zero is rebuilt with exponent 0, so that it has the same form as the zeros of the
            // next class.
            op.parts = p.significand == 0 ? Extended::Parts{negative, 0, 0} : p;
            break;
        }
        case 7: op.parts = {negative, 0, 0}; break;
        // With exponent 63 the value equals the significand itself. Since representable sets the
        // top bit, a draw of 5 becomes the integer 2^63 + 5.
        case 8: op.parts = representable(negative, random.next() >> (random.next() % 64), 63); break;  // integers
        default: op.kind = random.chance(50) ? Operand::Kind::Infinite : Operand::Kind::NaN; op.parts.negative = negative;
    }
    // The other classes have been through representable or have a zero significand, so this
    // concerns only parts taken from a double. Zeros must be passed over, or they would turn into
    // powers of two.
    if (op.parts.significand != 0 && (op.parts.significand >> 63) == 0) {
        op.parts = representable(negative, op.parts.significand, op.parts.exponent);
    }
    return op;
}

// A second operand close to the first now and then, for cancellation and near-ties.
Operand partnerOf(const Operand& a, Random& random, bool specials) {
    if (a.kind != Operand::Kind::Finite || a.parts.significand == 0 || !random.chance(30)) {
        return randomOperand(random, specials);
    }
    Operand b = a;
    b.parts.negative = random.chance(50);
    b.parts.exponent += static_cast<int>(random.between(-2, 2));
    // The shift is at least 1, so the top bit stays as it is. A large shift alters only the last
    // few bits, and a subtraction then cancels nearly everything; a small one alters almost the
    // whole significand.
    b.parts.significand ^= random.next() >> random.between(1, 63);
    // The shifted exponent may have left the range or become subnormal, and the changed bits may
    // lie below what a subnormal can hold, so the parts are fitted again.
    b.parts = representable(b.parts.negative, b.parts.significand, b.parts.exponent);
    return b;
}

template <class X>
X make(const Operand& op) {
    // Infinities, NaNs and zeros are made from doubles, which carry the sign of a zero; fromParts
    // gets only nonzero finite values.
    switch (op.kind) {
        case Operand::Kind::Infinite: return X(op.parts.negative ? -HUGE_VAL : HUGE_VAL);
        case Operand::Kind::NaN: return X(std::numeric_limits<double>::quiet_NaN());
        case Operand::Kind::Finite: break;
    }
    if (op.parts.significand == 0) {
        return X(op.parts.negative ? -0.0 : 0.0);
    }
    return X::fromParts(op.parts.negative, op.parts.significand, op.parts.exponent);
}

// A result as text: NaN, a signed infinity or the exact parts, then the conditions.
template <class X>
std::string describe(const X& x, const MaskedTraps& masked) {
    const X largest = X::fromParts(false, ~std::uint64_t{0}, 16383);
    char text[96];
    // NaN has to be tested first: the comparisons with largest are false for it, and it would end
    // up printed as parts. Its sign and payload are left out, so backends are not compared on
    // them.
    if (!(x == x)) {
        // Infinities are recognized as lying beyond the largest finite value, all 64 bits set at
        // exponent 16383.
        std::snprintf(text, sizeof text, "NaN");
    } else if (x > largest || x < -largest) {
        std::snprintf(text, sizeof text, "%cinf", x < 0 ? '-' : '+');
    } else {
        std::snprintf(text, sizeof text, "%s", partsText(x.parts()).c_str());
    }
    std::string result = text;
    for (const auto& [condition, name] : {std::pair{Condition::Invalid, " invalid"},
                                         std::pair{Condition::ZeroDivide, " zero-divide"},
                                         std::pair{Condition::Overflow, " overflow"}}) {
        if (masked.raised(condition)) {
            result += name;
        }
    }
    return result;
}

// A double or a stored result, bit for bit, with the conditions.
std::string describe(double d, const MaskedTraps& masked) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    char text[64];
    // Only overflow is added to the bits here; an invalid condition on a store does not show in
    // the text.
    std::snprintf(text, sizeof text, "%016llx%s", static_cast<unsigned long long>(bits),
                  masked.raised(Condition::Overflow) ? " overflow" : "");
    return std::isnan(d) ? "NaN" : text;
}

// The numeric value goes into the random seed, so reordering the enumerators changes the operands
// each operation is tested on. A new operation also needs a case in apply and operationName and an
// entry in allCases.
enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot, Store, Load, Compare };

// Runs one operation on backend X and returns its outcome as text, so that backends with different
// types can be compared as strings. Operations with one operand ignore b, and Load uses only
// loaded.
template <class X>
std::string apply(Operation operation, const Operand& a, const Operand& b, double loaded) {
    // The operands are made before masked exists, so its scope begins with the operation itself.
    const X x = make<X>(a), y = make<X>(b);
    MaskedTraps masked;
    switch (operation) {
        case Operation::Add: return describe(x + y, masked);
        case Operation::Subtract: return describe(x - y, masked);
        case Operation::Multiply: return describe(x * y, masked);
        case Operation::Divide: return describe(x / y, masked);
        case Operation::SquareRoot: return describe(sqrt(x), masked);
        case Operation::Store: return describe(x.toDouble(), masked);
        case Operation::Load: return describe(X(loaded), masked);
        case Operation::Compare: {
            const auto order = x <=> y;
            // The ordering is partial: with a NaN all three tests are false, which leaves
            // unordered. No conditions are added to this text.
            return order == 0 ? "=" : order < 0 ? "<" : order > 0 ? ">" : "unordered";
        }
    }
    // No operation may end up here, since an empty text would be equal on all backends and the
    // test would pass without comparing anything.
    return "";
}

std::string show(const Operand& op) {
    return describe(make<Extended>(op), MaskedTraps());
}

struct OperandCase {
    Operation operation;
    HostState state;
};

class OperandsOnAllBackends : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OperandsOnAllBackends, GiveTheSameBitsAndConditions) {
    const auto [operation, state] = GetParam();
    if (!hostHas(state)) {
        GTEST_SKIP() << "no state " << hostStateName(state) << " on this host";
    }
    // The host state is not part of the seed. A changed state therefore repeats the operands of
    // the state as found, up to its own count, and a difference between states points to the
    // state.
    Random random(diffSeed() + 100 + static_cast<unsigned>(operation));
    const std::int64_t count = operandCount(state);
    const ComparisonTimer timer;
    int mismatches = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // Infinities and NaNs only in the comparison with MPFR: the x87 raises nothing
        // for a quiet NaN operand, while the model, like MPFR, reports it as invalid.
        const bool specials = random.chance(20);
        const Operand a = randomOperand(random, specials), b = partnerOf(a, random, specials);
        double loaded;
        const std::uint64_t raw = random.next();
        std::memcpy(&loaded, &raw, sizeof loaded);
        // Set up after the operands are drawn and undone at the end of each pass, so the generator
        // runs in the ordinary state.
        const ChangedHostState changed(state);
        const std::string soft = apply<SoftExtended>(operation, a, b, loaded);
        const std::string reference = apply<Extended>(operation, a, b, loaded);
        // Starting from the MPFR text makes the second comparison below repeat the first wherever
        // the x87 is not asked.
        std::string hardware = reference;
#ifdef PARKANLEITUNG_HAVE_X87
        // The whole pass is skipped when specials were allowed, even if none was drawn, and when
        // loaded is NaN, even for operations that do not use it.
        if (!specials && !std::isnan(loaded)) {
            hardware = apply<X87>(operation, a, b, loaded);
        }
#endif
        // The count goes up for every mismatch but only the first five are described; the check
        // after the loop reports the total.
        if ((soft != reference || soft != hardware) && ++mismatches <= 5) {
            ADD_FAILURE() << "operands " << i << ": " << show(a) << ", " << show(b) << " (double " << std::hexfloat
                          << loaded << ")\n soft: " << soft << "\n MPFR: " << reference << "\n x87:  " << hardware;
        }
    }
    timer.report(count);
    EXPECT_EQ(mismatches, 0);
}

// The edges where the soft-float's inline paths hand over to the out-of-line code,
// which random operands reach once in millions or never: results that carry to or
// beyond the top exponent, results at and just below the smallest normal, doubles
// at both ends of the normal range.
struct EdgeCase {
    // Also the suffix of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    Operation operation;
    Operand a, b;
    double loaded = 0;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the case.
    friend void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }
};

// These two bypass representable, so the caller must give a significand with its top bit set and
// an exponent in the normal range.
Operand finite(std::uint64_t significand, int exponent) { return {Operand::Kind::Finite, {false, significand, exponent}}; }
Operand negative(std::uint64_t significand, int exponent) { return {Operand::Kind::Finite, {true, significand, exponent}}; }

// As significands these are the largest, just below 2, and the smallest, exactly 1. So kTop | 1 is
// 1 + 2^-63, the next value above 1.
constexpr std::uint64_t kOnes = ~std::uint64_t{0}, kTop = std::uint64_t{1} << 63;
// Their product is just below 2^127, and twice it rounds up to 2^128.
constexpr std::uint64_t kCarryA = 0x9E3779B97F4A7C15, kCarryB = 0xCF1BBCDCBFA53E0C;

class InlineEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(InlineEdges, GiveTheSameBitsAndConditions) {
    const EdgeCase& c = GetParam();
    const std::string soft = apply<SoftExtended>(c.operation, c.a, c.b, c.loaded);
    EXPECT_EQ(soft, apply<Extended>(c.operation, c.a, c.b, c.loaded));
#ifdef PARKANLEITUNG_HAVE_X87
    EXPECT_EQ(soft, apply<X87>(c.operation, c.a, c.b, c.loaded));
#endif
}

// Fills operands an operation ignores, but minus_zero_with_zero compares against it as a real plus
// zero, so its value must stay that.
const Operand kNone{};

// Ties decide many rows. At exponent 16383 the last place is 2^16320, and kTop with exponent 16383
// - 64 adds exactly half of it: kOnes is odd and rounds up to overflow, kOnes - 1 is even and
// stays. A store drops 11 bits, so half is 0x400: the ending 0xFC00 is an odd tie and rounds up,
// while 0xFBFF falls just short and gives the largest double.
INSTANTIATE_TEST_SUITE_P(
    Cases, InlineEdges,
    ::testing::Values(
        EdgeCase{"product_ties_to_even", Operation::Multiply, finite(0x8000000080000000, -31),
                 finite(0x8000000080000000, -31)},
        EdgeCase{"sum_rounds_beyond_the_top", Operation::Add, finite(kOnes, 16383), finite(kTop, 16383 - 64)},
        EdgeCase{"sum_ties_to_even_at_the_top", Operation::Add, finite(kOnes - 1, 16383), finite(kTop, 16383 - 64)},
        EdgeCase{"sum_carries_to_the_top", Operation::Add, finite(kOnes, 16382), finite(kTop, 16382 - 64)},
        EdgeCase{"product_rounds_beyond_the_top", Operation::Multiply, finite(kCarryA, 16383), finite(kCarryB, 0)},
        EdgeCase{"product_carries_to_the_top", Operation::Multiply, finite(kCarryA, 16382), finite(kCarryB, 0)},
        EdgeCase{"product_rounds_to_the_smallest_normal", Operation::Multiply, finite(kCarryA, -16382),
                 finite(kCarryB, -1)},
        EdgeCase{"product_halves_below_the_smallest_normal", Operation::Multiply, finite(kTop | 1, -16382),
                 finite(kTop, -1)},
        EdgeCase{"product_at_the_smallest_normal", Operation::Multiply, finite(kCarryA, -16382), finite(kCarryB, 0)},
        EdgeCase{"difference_below_the_smallest_normal", Operation::Subtract, finite(kTop | 1, -16382),
                 finite(kTop, -16382)},
        EdgeCase{"quotient_below_the_smallest_normal", Operation::Divide, finite(kTop | 3, -16382), finite(kOnes, 0)},
        EdgeCase{"quotient_at_the_smallest_normal", Operation::Divide, finite(kOnes, -16382), finite(kTop | 3, 0)},
        EdgeCase{"store_rounds_beyond_the_doubles", Operation::Store, finite(0xFFFFFFFFFFFFFC00, 1023), kNone},
        EdgeCase{"store_of_the_largest_double", Operation::Store, finite(0xFFFFFFFFFFFFFBFF, 1023), kNone},
        EdgeCase{"store_carries_to_the_top_double_exponent", Operation::Store, finite(0xFFFFFFFFFFFFFC00, 1022), kNone},
        EdgeCase{"store_ties_to_the_smallest_normal_double", Operation::Store, finite(0x8000000000000400, -1022), kNone},
        EdgeCase{"store_rounds_to_the_smallest_normal_double", Operation::Store, finite(0xFFFFFFFFFFFFFC00, -1023),
                 kNone},
        EdgeCase{"store_below_the_smallest_normal_double", Operation::Store, finite(0xC000000000000400, -1023), kNone},
        EdgeCase{"load_of_the_smallest_normal_double", Operation::Load, kNone, kNone, 0x1p-1022},
        EdgeCase{"load_of_the_largest_subnormal_double", Operation::Load, kNone, kNone, -0x0.fffffffffffffp-1022},
        EdgeCase{"load_of_the_largest_double", Operation::Load, kNone, kNone, std::numeric_limits<double>::max()},
        EdgeCase{"load_of_infinity", Operation::Load, kNone, kNone, -HUGE_VAL},
        // The inline comparison: magnitudes by exponent, then significand, reversed for negatives.
        EdgeCase{"negatives_by_exponent", Operation::Compare, negative(kTop, 1), negative(kOnes, 0)},
        EdgeCase{"negatives_by_significand", Operation::Compare, negative(kTop | 1, 0), negative(kTop, 0)},
        EdgeCase{"positives_by_significand", Operation::Compare, finite(kTop, 0), finite(kTop | 1, 0)},
        EdgeCase{"opposite_signs", Operation::Compare, negative(kTop, 5), finite(kTop, -5)},
        EdgeCase{"equal_negatives", Operation::Compare, negative(kOnes, -3), negative(kOnes, -3)},
        EdgeCase{"minus_zero_with_zero", Operation::Compare, Operand{Operand::Kind::Finite, {true, 0, 0}}, kNone},
        EdgeCase{"negative_with_minus_zero", Operation::Compare, negative(kTop, -16382),
                 Operand{Operand::Kind::Finite, {true, 0, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Pairs each remaining host state with all eight operations, so every pair is a test of its own
// and can be run or skipped alone.
std::vector<OperandCase> allCases() {
    std::vector<OperandCase> cases;
    for (const HostState state : kHostStates) {
        // Under traps the reference backends themselves stop at an infinite or NaN
        // operand; the soft-float under traps is covered by the whole calculations.
        if (state == HostState::TrapsEnabled) {
            continue;
        }
        for (const Operation operation : {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide,
                                          Operation::SquareRoot, Operation::Store, Operation::Load, Operation::Compare}) {
            cases.push_back({operation, state});
        }
    }
    return cases;
}

// Becomes the first half of the test name, as in Add_ followed by the state name, so the texts
// must be distinct and hold only letters, digits or underscores.
const char* operationName(Operation operation) {
    switch (operation) {
        case Operation::Add: return "Add";
        case Operation::Subtract: return "Subtract";
        case Operation::Multiply: return "Multiply";
        case Operation::Divide: return "Divide";
        case Operation::SquareRoot: return "SquareRoot";
        case Operation::Store: return "StoreDouble";
        case Operation::Load: return "LoadDouble";
        case Operation::Compare: return "Compare";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Operations, OperandsOnAllBackends, ::testing::ValuesIn(allCases()), [](const auto& p) {
    return std::string(operationName(p.param.operation)) + "_" + hostStateName(p.param.state);
});

}  // namespace
}  // namespace calc::testing
