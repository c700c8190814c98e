// The manoeuvre's figures beside the calculation they come from: what they add to a
// batch record without a gap and with one.

#include <string_view>

#include <benchmark/benchmark.h>

#include "calc/working.h"
#include "manoeuvre/clearances.h"
#include "manoeuvre/gap.h"
#include "manoeuvre/manoeuvre.h"

namespace {

const calc::ParkingInputs kCompact{4280, 1790, 2630, 5450, 500};  // Lmin 6210.9, 3 moves from 5334, 5 from 5013

calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    calc::ComputeInstructions(in, [](std::string_view) {}, w);
    return w;
}

// The calculation with its working, as a batch record makes it.
void BM_Working(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(workingOf(kCompact));
}
BENCHMARK(BM_Working);

void BM_Manoeuvre(benchmark::State& state) {
    const calc::Working w = workingOf(kCompact);
    for (auto _ : state) benchmark::DoNotOptimize(manoeuvre::manoeuvreOf(kCompact, w));
}
BENCHMARK(BM_Manoeuvre);

// Every figure without a gap, as every row of the normal path carries them.
void BM_Clearances(benchmark::State& state, calc::ParkingInputs in) {
    const calc::Working w = workingOf(in);
    for (auto _ : state) benchmark::DoNotOptimize(manoeuvre::clearancesOf(in, w));
}
BENCHMARK_CAPTURE(BM_Clearances, compact, kCompact);
BENCHMARK_CAPTURE(BM_Clearances, first_arc_hits, calc::ParkingInputs{4280, 1790, 2630, 5450, 0});
BENCHMARK_CAPTURE(BM_Clearances, wheelbase_beyond_length, calc::ParkingInputs{3000, 1700, 3200, 6000, 300});

// A gap's figures: its moves, and the shortest gaps for 1, 3 and 5 moves, which halve
// between the car's length and the minimum.
void BM_GapFit(benchmark::State& state) {
    const calc::Working w = workingOf(kCompact);
    const auto gap = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(manoeuvre::gapFitOf(kCompact, w, gap));
}
BENCHMARK(BM_GapFit)->Arg(7000)->Arg(6000)->Arg(5200)->Arg(4800)->Arg(4500);

}  // namespace
