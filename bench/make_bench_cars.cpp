// Writes the cars the batch benchmarks read: realistic dimensions in whole millimetres,
// each field with a decimal comma in 3 % of the records, and 2 % of the records failing
// (half with a radius below the wheelbase, half with a mistyped text), as a fleet list
// with its odd entries would hold them. The same arguments give the same bytes
// everywhere (test_support's SplitMix64 on integers only).
// Usage: make_bench_cars [--csv] COUNT [SEED]
//   TAB-separated lines for parkcalc --batch --separator , ; with --csv a German
//   spreadsheet's file: a header, ";" between the fields, CR LF line ends.

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generated_inputs.h"

namespace {

using calc::testing::Random;

constexpr unsigned kDecimalPercent = 3;
constexpr unsigned kFailingPercent = 2;

std::array<std::string, 5> car(Random& random) {
    const auto mm = [&](std::int64_t lo, std::int64_t hi) {
        std::string text = std::to_string(random.between(lo, hi));
        if (random.chance(kDecimalPercent)) {
            text += ',';
            text += std::to_string(random.between(0, 9));
        }
        return text;
    };
    std::array<std::string, 5> texts{mm(3400, 5300), mm(1550, 2050), mm(2250, 3150), mm(4500, 6500), mm(200, 900)};
    if (random.chance(kFailingPercent)) {
        if (random.chance(50)) {
            texts[3] = std::to_string(random.between(1500, 2200));  // no turning circle: EInvalidOp
        } else {
            texts[random.between(0, 4)][1] = 'O';  // a letter for a digit: EConvertError
        }
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    const bool csv = argc > 1 && std::string(argv[1]) == "--csv";
    const int first = csv ? 2 : 1;
    if (argc - first < 1 || argc - first > 2) {
        std::cerr << "usage: make_bench_cars [--csv] COUNT [SEED]\n";
        return 2;
    }
    const std::int64_t count = std::atoll(argv[first]);
    Random random(argc - first == 2 ? std::strtoull(argv[first + 1], nullptr, 0) : 0x42656E63);
    const char separator = csv ? ';' : '\t';
    const char* const lineEnd = csv ? "\r\n" : "\n";
    std::string out = csv ? std::string("L;B;la;R;d") + lineEnd : std::string();
    for (std::int64_t i = 0; i < count; ++i) {
        const std::array<std::string, 5> texts = car(random);
        for (std::size_t f = 0; f < texts.size(); ++f) {
            if (f > 0) out += separator;
            out += texts[f];
        }
        out += lineEnd;
        if (out.size() > (1u << 20)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return std::cout.flush() ? 0 : 1;
}
