/*
 * Runs the parking calculation record after record and hands failures back as values instead of
 * throwing them. The constructor puts the thread into the default floating-point environment and
 * the destructor restores the caller's, so the calls between pay for no switching. Each soft-float
 * calculation runs under its own MaskedTraps, whose first recorded condition becomes the returned
 * failure. Typed integers, the inverse cosine and the bare figures first try a cheaper way and
 * fall back to the soft-float when that gives nothing.
 */
#include "calc/batch_calculator.h"

#include <new>
#include <utility>

#include "calc/host_fp_shield.h"
#include "arith/real6.h"
#include "arith/soft_extended.h"
#include "arith/traps.h"
#include "fast/fast_figures.h"
#include "guide/parking_generic.h"
#include "guide/published.h"
#include "text/text_to_number.h"

namespace calc {

namespace {

// The header reserves 64 bytes aligned to 8 for the shield without knowing its type; a shield that
// outgrows them must stop the build here, not overwrite its neighbours.
static_assert(sizeof(HostFpShield) <= 64 && alignof(HostFpShield) <= 8);

// A run under MaskedTraps: it ends at the first check after a condition, and takes the
// inverse cosine from the fast path where its bounds decide it.
struct MaskedRun {
    const MaskedTraps& masked;

    bool stopped() const noexcept { return masked.first().has_value(); }
    template <class X>
    Real6 arcCos(const Real6& x) const {
        if (const std::optional<double> angle = fast::arcCos(FromReal6<X>(x).toDouble())) {
            return ToReal6(X(*angle));
        }
        return ArcCos<X>(x);
    }
};

std::optional<Failed> failureOf(const MaskedTraps& masked) {
    const std::optional<Condition> first = masked.first();
    if (!first) return std::nullopt;
    switch (*first) {
        case Condition::Invalid: return Failed{FailureKind::InvalidOp, {}};
        case Condition::ZeroDivide: return Failed{FailureKind::ZeroDivide, {}};
        case Condition::Overflow: break;
    }
    return Failed{FailureKind::Overflow, {}};
}

// A text of one to 15 digits and nothing else, as most typed dimensions are: its value
// is the integer itself, which the reading forms exactly and the double holds exactly.
std::optional<double> plainInteger(std::string_view text) {
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : text) {
        // A character below '0' wraps to a huge unsigned value, so the one comparison rejects both
        // sides: '-' gives 45 - 48 = -3, which becomes 4294967293.
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
        if (digit > 9) return std::nullopt;
        n = n * 10 + digit;
    }
    return static_cast<double>(n);
}

}  // namespace

BatchCalculator::BatchCalculator() noexcept { new (shield_) HostFpShield(); }

// The byte array would not end the shield by itself; this explicit call restores the caller's
// environment.
BatchCalculator::~BatchCalculator() { std::launder(reinterpret_cast<HostFpShield*>(shield_))->~HostFpShield(); }

std::optional<Failed> BatchCalculator::read(const InputTexts& texts, std::string_view separator,
                                            ParkingInputs& inputs) const {
    const MaskedTraps masked;
    // Index 2 (la) comes before index 1 (B), so that with both bad the failure names la.
    const std::pair<std::string_view, double*> inOrder[] = {
        {texts[0], &inputs.L}, {texts[2], &inputs.la}, {texts[1], &inputs.B}, {texts[3], &inputs.R},
        {texts[4], &inputs.d}};
    for (const auto& [text, value] : inOrder) {
        if (const std::optional<double> integer = plainInteger(text)) {
            *value = *integer;
            continue;
        }
        const std::optional<SoftExtended> number = numberOfText<SoftExtended>(text, separator);
        if (!number) return Failed{FailureKind::ConvertError, text};
        *value = number->toDouble();
        // Checked after each text, so an overflow in one is reported before a bad text further on.
        if (masked.first()) return Failed{FailureKind::Overflow, {}};
    }
    return std::nullopt;
}

std::optional<Failed> BatchCalculator::guide(const ParkingInputs& inputs, LineRef emit, Working& working) const {
    const MaskedTraps masked;
    WorkingIn<SoftExtended> w;
    computeInstructionsIn<SoftExtended>(inputs, emit, &w, MaskedRun{masked});
    // Published even when the run stopped early, so the caller gets the values recorded before the
    // failure.
    working = published(w);
    return failureOf(masked);
}

std::optional<Failed> BatchCalculator::figures(const ParkingInputs& inputs, Figures& figures) const {
    if (const std::optional<Figures> fast = fast::figures(inputs)) {
        figures = *fast;
        return std::nullopt;
    }
    const MaskedTraps masked;
    WorkingIn<SoftExtended> w;
    computeInstructionsIn<SoftExtended>(inputs, [](std::string_view) {}, &w, MaskedRun{masked});
    figures = figuresIn(w);
    return failureOf(masked);
}

}  // namespace calc
