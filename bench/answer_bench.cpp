// What parkcalc spends on a record around the calculation: the check of the record for
// UTF-8 and the typical car's answer written as its JSON line.

#include <string>

#include <benchmark/benchmark.h>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/utf8.h"

namespace {

const answer::Texts kTypicalCar{"4500", "1800", "2700", "5500", "500"};

void BM_AnswerJson(benchmark::State& state) {
    const answer::Answer answer = answer::answerFor(kTypicalCar, ",");
    for (auto _ : state) {
        benchmark::DoNotOptimize(answer::answerJson(answer));
    }
}
BENCHMARK(BM_AnswerJson);

// A record of the typical car, as a batch checks it before reading it.
void BM_IsValidUtf8(benchmark::State& state) {
    const std::string record = "4500\t1800\t2700\t5500\t500";
    for (auto _ : state) {
        benchmark::DoNotOptimize(answer::isValidUtf8(record));
    }
}
BENCHMARK(BM_IsValidUtf8);

}  // namespace
