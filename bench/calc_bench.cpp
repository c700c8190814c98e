#include <string>

#include <benchmark/benchmark.h>

#include "calc/parking.h"
#include "text_to_number.h"

namespace {

// One whole calculation of the typical car, lines included, as a click runs it.
void BM_ComputeInstructions(benchmark::State& state) {
    const calc::ParkingInputs car{4500, 1800, 2700, 5500, 500};
    std::size_t characters = 0;
    for (auto _ : state) {
        calc::ComputeInstructions(car, [&](const std::string& line) { characters += line.size(); });
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_ComputeInstructions);

// Reading one typed dimension, plain and with a decimal comma and an exponent.
void BM_TextToNumber(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::TextToNumber(text, ","));
    }
}
BENCHMARK_CAPTURE(BM_TextToNumber, plain, "4500");
BENCHMARK_CAPTURE(BM_TextToNumber, comma_exponent, "1,8e3");

}  // namespace
