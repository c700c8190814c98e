#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "calc/failures.h"
#include "calc/parking.h"
#include "calc/working.h"

namespace calc {

// The five texts of a car in the order L, B, la, R, d.
using InputTexts = std::array<std::string_view, 5>;

// The figures of a run, each there once the run computed it, as its working holds them.
struct Figures {
    std::optional<Path> path;
    std::optional<std::int32_t> minimumSpace;  // mm
    std::optional<std::int32_t> startOffset;   // mm
    std::optional<Side> side;
    std::optional<std::int32_t> turningDegrees;
};

// The figures a working holds: a Working, or a run's working in its own arithmetic.
template <class AnyWorking>
Figures figuresIn(const AnyWorking& w) {
    return {w.path, w.minimumSpace, w.startOffset, w.side, w.turningDegrees};
}

// A line sink by reference: one indirect call a line, where a LineSink may allocate its
// callable and calls it through a wrapper of its own. The callable must outlive the
// call it is passed to.
class LineRef {
public:
    template <class Sink, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Sink>, LineRef>>>
    LineRef(Sink&& sink) noexcept  // NOLINT(google-explicit-constructor)
        : sink_(const_cast<void*>(static_cast<const void*>(std::addressof(sink)))),
          call_([](void* s, std::string_view line) { (*static_cast<std::remove_reference_t<Sink>*>(s))(line); }) {}
    void operator()(std::string_view line) const { call_(sink_, line); }

private:
    void* sink_;
    void (*call_)(void*, std::string_view);
};

// The calculations of a batch on one thread: the figures, lines and working of
// ComputeInstructions to the bit, its failures told instead of thrown, and faster,
// deciding what it can in the host's doubles within proven bounds (docs/exactness.md).
// While it is alive its thread computes in the default floating-point environment, as
// under HostFpShield: one is made for a run of records, never for each, and used on
// the thread that made it only, where nothing else needs the caller's environment.
class BatchCalculator {
public:
    BatchCalculator() noexcept;
    ~BatchCalculator();
    BatchCalculator(const BatchCalculator&) = delete;
    BatchCalculator& operator=(const BatchCalculator&) = delete;

    // ReadInputs: nothing, with the doubles in inputs, or the failure it would throw
    // (for the first text in its order L, la, B, R, d that fails).
    std::optional<Failed> read(const InputTexts& texts, std::string_view decimalSeparator,
                               ParkingInputs& inputs) const;

    // ComputeInstructions with its working: the lines to emit as they are computed,
    // the working as far as the run got, and the failure it would have thrown.
    std::optional<Failed> guide(const ParkingInputs& inputs, LineRef emit, Working& working) const;

    // The figures alone, as guide's working holds them, and its failure; no lines, no
    // decimal texts.
    std::optional<Failed> figures(const ParkingInputs& inputs, Figures& figures) const;

private:
    // The HostFpShield, in place: its size is the platform's.
    alignas(8) unsigned char shield_[64];
};

}  // namespace calc
