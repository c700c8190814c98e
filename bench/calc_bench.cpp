// The core's costs, each on both arithmetic backends side by side: the soft-float the
// program runs on and the MPFR reference it reproduces.

#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "calc/batch_calculator.h"
#include "calc/parking.h"
#include "calc/read_inputs.h"
#include "reference/extended.h"
#include "reference/number_reading.h"
#include "guide/parking_generic.h"
#include "text/soft_decimal.h"
#include "arith/soft_extended.h"
#include "text/text_to_number.h"

namespace {

// One whole calculation of the typical car, lines included, as a click runs it.
void BM_ComputeInstructions(benchmark::State& state) {
    const calc::ParkingInputs car{4500, 1800, 2700, 5500, 500};
    std::size_t characters = 0;
    for (auto _ : state) {
        calc::ComputeInstructions(car, [&](std::string_view line) { characters += line.size(); });
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_ComputeInstructions);

// A batch's calculations of a car: the figures alone as the CSV takes them (the fast
// path's for the typical car; the soft-float's for a car off the normal path, which it
// leaves), and the run with its lines and working as the JSON takes it.
void BM_BatchFigures(benchmark::State& state, calc::ParkingInputs car) {
    const calc::BatchCalculator calculator;
    calc::Figures figures;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculator.figures(car, figures));
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK_CAPTURE(BM_BatchFigures, typical_car, calc::ParkingInputs{4500, 1800, 2700, 5500, 500});
BENCHMARK_CAPTURE(BM_BatchFigures, half_width_beyond_radius, calc::ParkingInputs{4500, -1000, -2000, -2000, 2000});

void BM_BatchGuide(benchmark::State& state) {
    const calc::ParkingInputs car{4500, 1800, 2700, 5500, 500};
    const calc::BatchCalculator calculator;
    std::size_t characters = 0;
    calc::Working working;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            calculator.guide(car, [&](std::string_view line) { characters += line.size(); }, working));
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_BatchGuide);

template <class X>
void BM_CalculationIn(benchmark::State& state) {
    const calc::ParkingInputs car{4500, 1800, 2700, 5500, 500};
    std::size_t characters = 0;
    for (auto _ : state) {
        calc::computeInstructionsIn<X>(car, [&](std::string_view line) { characters += line.size(); });
    }
    benchmark::DoNotOptimize(characters);
}
BENCHMARK_TEMPLATE(BM_CalculationIn, calc::SoftExtended);
BENCHMARK_TEMPLATE(BM_CalculationIn, calc::reference::Extended);

// Reading one typed dimension, plain and with a decimal comma and an exponent, and a
// text of 100 digits, whose digits beyond the 19th each cost two rounded operations:
// the product's reader, and the reference's own.
void BM_TextToNumberSoft(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::TextToNumber(text, ","));
    }
}
void BM_TextToNumberMpfr(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::reference::TextToNumber(text, ","));
    }
}
const std::string kHundredDigits(100, '7');
BENCHMARK_CAPTURE(BM_TextToNumberSoft, plain, "4500");
BENCHMARK_CAPTURE(BM_TextToNumberMpfr, plain, "4500");
BENCHMARK_CAPTURE(BM_TextToNumberSoft, comma_exponent, "1,8e3");
BENCHMARK_CAPTURE(BM_TextToNumberMpfr, comma_exponent, "1,8e3");
BENCHMARK_CAPTURE(BM_TextToNumberSoft, hundred_digits, kHundredDigits.c_str());
BENCHMARK_CAPTURE(BM_TextToNumberMpfr, hundred_digits, kHundredDigits.c_str());

// The five texts of the typical car read and stored as doubles, as a click reads them.
void BM_ReadInputs(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ReadInputs("4500", "1800", "2700", "5500", "500", ","));
    }
}
BENCHMARK(BM_ReadInputs);

// The 21-digit text of values like the working's (cosine, length, degrees, a tiny
// difference): written from the soft-float's bits, and by MPFR.
void BM_DecimalSoft(benchmark::State& state, const char* text) {
    const auto x = calc::TextToNumber(text, ".");
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::decimal(x));
    }
}
void BM_DecimalMpfr(benchmark::State& state, const char* text) {
    const auto x = calc::reference::TextToNumber(text, ".");
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.decimal());
    }
}
BENCHMARK_CAPTURE(BM_DecimalSoft, cosine, "0.704496237773128012345");
BENCHMARK_CAPTURE(BM_DecimalMpfr, cosine, "0.704496237773128012345");
BENCHMARK_CAPTURE(BM_DecimalSoft, length, "5523.88148556649591536");
BENCHMARK_CAPTURE(BM_DecimalMpfr, length, "5523.88148556649591536");
BENCHMARK_CAPTURE(BM_DecimalSoft, degrees, "45.2207423498706239874");
BENCHMARK_CAPTURE(BM_DecimalMpfr, degrees, "45.2207423498706239874");
BENCHMARK_CAPTURE(BM_DecimalSoft, tiny, "1.52587890625e-07");
BENCHMARK_CAPTURE(BM_DecimalMpfr, tiny, "1.52587890625e-07");

// Single operations on the operands of the typical car's angle (x is its cosine).
enum class Op { Add, Multiply, Divide, SquareRoot, Sine, Arctangent, StoreDouble };

template <class X, Op op>
void BM_Operation(benchmark::State& state) {
    X a = 0.704496237773128, b = 5500.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        if constexpr (op == Op::Add) {
            benchmark::DoNotOptimize(a + b);
        } else if constexpr (op == Op::Multiply) {
            benchmark::DoNotOptimize(a * b);
        } else if constexpr (op == Op::Divide) {
            benchmark::DoNotOptimize(a / b);
        } else if constexpr (op == Op::SquareRoot) {
            benchmark::DoNotOptimize(sqrt(b));
        } else if constexpr (op == Op::Sine) {
            benchmark::DoNotOptimize(sin(X(0.789083247722374)));
        } else if constexpr (op == Op::Arctangent) {
            benchmark::DoNotOptimize(atan(X(1.007)));
        } else {
            benchmark::DoNotOptimize((a * b).toDouble());
        }
    }
}
#define PARKANLEITUNG_BOTH(OP)                                     \
    BENCHMARK_TEMPLATE(BM_Operation, calc::SoftExtended, Op::OP); \
    BENCHMARK_TEMPLATE(BM_Operation, calc::reference::Extended, Op::OP)
PARKANLEITUNG_BOTH(Add);
PARKANLEITUNG_BOTH(Multiply);
PARKANLEITUNG_BOTH(Divide);
PARKANLEITUNG_BOTH(SquareRoot);
PARKANLEITUNG_BOTH(Sine);
PARKANLEITUNG_BOTH(Arctangent);
PARKANLEITUNG_BOTH(StoreDouble);
#undef PARKANLEITUNG_BOTH

}  // namespace
