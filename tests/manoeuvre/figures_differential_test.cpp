// The figures of generated cars in every host floating-point state, against the same
// figures with the host as found, and the rules every set of figures keeps.

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "calc/working.h"
#include "differential_run.h"
#include "generated_inputs.h"
#include "host_fp_state.h"
#include "manoeuvre/clearances.h"
#include "manoeuvre/gap.h"

namespace manoeuvre {
namespace {

using calc::testing::HostState;

// A record's figures without a gap and, for every third, with a gap between the car's
// length and a metre beyond its minimum.
struct Figures {
    std::optional<Clearances> clearances;
    std::optional<GapFit> fit;
    std::optional<std::int32_t> angleInTenths;

    // Compares all three members, so a figure present on one side and missing on the other counts
    // as a difference too.
    friend bool operator==(const Figures&, const Figures&) = default;
};

// Holds the inputs, their working and the figures first worked out from them. The tests later work
// out the figures again from the same working, so a difference comes from the figures and not from
// ComputeInstructions.
struct Record {
    calc::ParkingInputs in;
    calc::Working working;
    std::optional<double> gap;
    Figures asFound;
};

Figures figuresOf(const Record& r) {
    return {clearancesOf(r.in, r.working), r.gap ? gapFitOf(r.in, r.working, *r.gap) : std::nullopt,
            angleInTenths(r.working)};
}

// What every set of figures keeps, or what it breaks.
std::string brokenRule(const Record& r, const Figures& f) {
    const double L = r.in.L, B = r.in.B, d = r.in.d;
    if (const auto& c = f.clearances) {
        // laneWidth is a whole number, so the start's width is cut to one before comparing: for B
        // 1790 and d 500 the lane must be at least 2290.
        if (static_cast<double>(c->laneWidth) < std::floor(B + d)) return "the lane is narrower than the start's";
        if (c->rearOverKerb < 0 || c->asPrinted.kerbDistance < 0 || c->asPrinted.frontOverlap < 0) return "a negative room";
        if (c->minimumSafeDistance && *c->minimumSafeDistance < 0) return "a negative safe distance";
    }
    // Integer division drops the tenth: 452 gives 45, which must be the working's whole degrees.
    if (f.angleInTenths && *f.angleInTenths / 10 != *r.working.turningDegrees) return "tenths of another degree";
    if (const auto& fit = f.fit) {
        const double lmin = *r.working.Lmin, gap = *r.gap;
        const auto& shortest = fit->gapForMoves;
        const double tenths = static_cast<double>(fit->minimumInTenths);
        // The tenths are the minimum rounded up: 6210.884 gives 62108.84 and so 62109, while 62108
        // must still lie below it. The small allowance is for rounding in the multiplication.
        if (tenths < lmin * 10 - 1e-6 * lmin || tenths - 1 >= lmin * 10) return "the minimum's tenths not its own";
        // The entries are for 1, 3 and 5 moves. More moves never need a longer gap, and even the
        // last must exceed the car: 6211, 5334, 5013 for a car of 4280.
        if (static_cast<double>(shortest[0]) != std::ceil(lmin) || shortest[1] > shortest[0] || shortest[2] > shortest[1] ||
            static_cast<double>(shortest[2]) <= L) {
            return "the shortest gaps out of order";
        }
        const Moves& m = fit->moves;
        // One move exactly from the minimum on, Impossible for a gap no longer than the car, and
        // otherwise an odd count of at most 79 where it fits.
        if ((gap >= lmin) != (m == Moves{Verdict::Fits, 1}) || (gap <= L && m.verdict != Verdict::Impossible) ||
            (m.verdict == Verdict::Fits && (m.count % 2 != 1 || m.count > 79))) {
            return "the moves break their rules";
        }
        if (fit->inOneMove.has_value() != (gap >= lmin)) return "one move's figures where it does not fit in one";
        // The window may be missing even where the car fits in one move, as no stop need suit the
        // first arc.
        if (fit->inOneMove && fit->inOneMove->startWindow) {
            const StartWindow& w = *fit->inOneMove->startWindow;
            if (w.rearmost > w.middle || w.middle > w.foremost || w.frontMargin < 0 || w.rearMargin < 0) {
                return "the start window out of order";
            }
        }
    }
    // An empty string means that every rule was kept.
    return "";
}

Record recordOf(const calc::ParkingInputs& in, std::int64_t index) {
    Record r{in, {}, {}, {}};
    try {
        calc::ComputeInstructions(in, [](std::string_view) {}, r.working);
    } catch (const calc::Exception&) {
    }
    // A run that failed before setting Lmin gets no gap. With L 4280 and Lmin 6210.88, index 0
    // gives a gap of 4280, index 501 one of about 5748 and index 999 one of about 7208.
    if (index % 3 == 0 && r.working.Lmin) {
        const double share = static_cast<double>(index % 1000) / 1000;
        const double gap = in.L + (*r.working.Lmin + 1000 - in.L) * share;
        // gapFitOf throws UnusableGap from 2^53 on; a NaN fails this comparison as well.
        if (std::abs(gap) < 0x1p53) r.gap = gap;
    }
    r.asFound = figuresOf(r);
    return r;
}

enum class Generator { Grid, Realistic, WideRange };

struct Source {
    const char* name;
    Generator generator;
};

class GeneratedCars : public calc::testing::HostStateTest<std::tuple<HostState, Source>> {};

TEST_P(GeneratedCars, HaveTheSameFiguresInEveryHostStateAndKeepTheirRules) {
    const Generator generator = std::get<1>(GetParam()).generator;
    // Each generated car advances this one sequence, so a record depends on the seed and on the
    // records made before it.
    calc::testing::Random random(calc::testing::diffSeed());
    const std::int64_t count =
        generator == Generator::Grid ? calc::testing::kGridRecords : calc::testing::diffRecords() / 3;
    const auto make = [&](std::int64_t i) {
        switch (generator) {
            case Generator::Grid: return recordOf(calc::testing::gridRecord(static_cast<int>(i)), i);
            case Generator::Realistic: return recordOf(calc::testing::realisticCar(random), i);
            case Generator::WideRange: return recordOf(calc::testing::wideRangeValues(random), i);
        }
        // Every enumerator returns above; this only gives the lambda a value after the switch.
        return Record{};
    };
    const auto compare = [](const Record& r) -> std::string {
        if (figuresOf(r) != r.asFound) return "changed figures";
        return brokenRule(r, r.asFound);
    };
    EXPECT_EQ(calc::testing::mismatches(state(), count, make, compare), 0);
}

INSTANTIATE_TEST_SUITE_P(
    HostStates, GeneratedCars,
    ::testing::Combine(::testing::ValuesIn(calc::testing::kHostStates),
                       ::testing::Values(Source{"grid", Generator::Grid}, Source{"realistic", Generator::Realistic},
                                         Source{"wide_range", Generator::WideRange})),
    calc::testing::caseAndStateName);

// The same for the typical cars with gaps that take 1, 3 and 5 moves, quickly.
class TypicalCars : public calc::testing::HostStateTest<> {};

TEST_P(TypicalCars, HaveTheSameFiguresInEveryHostState) {
    const calc::ParkingInputs cars[] = {{3600, 1641, 2420, 4900, 500}, {4280, 1790, 2630, 5450, 500},
                                        {5300, 2050, 3250, 6300, 0}};
    for (const calc::ParkingInputs& in : cars) {
        for (const double gap : {4800.0, 5200.0, 6000.0, 9000.0}) {
            // Index 1 is no multiple of 3, so recordOf sets no gap. The gap is set here instead,
            // and asFound must be worked out again to include its fit.
            Record r = recordOf(in, 1);
            r.gap = gap;
            r.asFound = figuresOf(r);
            // Constructed only after asFound is complete, so that just the second figuresOf runs
            // in the changed state.
            const calc::testing::ChangedHostState changed(GetParam());
            EXPECT_EQ(figuresOf(r), r.asFound) << in.L << " in " << gap;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HostStates, TypicalCars, ::testing::ValuesIn(calc::testing::kHostStates),
                         [](const auto& p) { return calc::testing::hostStateName(p.param); });

}  // namespace
}  // namespace manoeuvre
