// Writes generated click records for `parkcalc --batch --separator ,`: one line per
// record, the five texts L, B, la, R, d separated by tabs. The same arguments give
// the same bytes on every platform and standard library (the generator is SplitMix64
// on integers only), so the outputs of builds for different CPUs can be compared
// byte for byte.
// Usage: make_batch_records [--cars] [--gaps] COUNT [SEED]
// By default the records mix realistic cars, the grid, wide-range and mutated texts;
// with --cars they are realistic cars only, as a fleet list would hold them, in whole
// and decimal-comma millimetres (the throughput bench's input). With --gaps each
// record has a sixth field, a measured gap, from a generator of its own, so that the
// five texts stay those of the same arguments without it.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generated_inputs.h"
#include "generated_texts.h"

namespace {

using calc::testing::Random;

// L 3400-5300, B 1550-2050, la 2250-3150, R 4500-6500, d 200-900; every fourth
// length with one decimal.
std::array<std::string, 5> car(Random& random, std::int64_t index) {
    const auto mm = [&](std::int64_t lo, std::int64_t hi) { return std::to_string(random.between(lo, hi)); };
    std::string length = mm(3400, 5300);
    if (index % 4 == 0) {
        length += ',';  // appended piece by piece: g++ 12 at -O3 warns falsely about "," + text
        length += mm(0, 9);
    }
    return {length, mm(1550, 2050), mm(2250, 3150), mm(4500, 6500), mm(200, 900)};
}

// From a car's length to two metres beyond what most need, mostly whole, every tenth
// with a decimal comma; now and then empty (no gap) or not a number.
std::string gap(Random& random) {
    if (random.chance(2)) return random.chance(50) ? "" : "x";
    std::string length = std::to_string(random.between(3000, 9000));
    if (random.chance(10)) {
        length += ',';
        length += std::to_string(random.between(0, 9));
    }
    return length;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool cars = false, gaps = false;
    for (; first < argc && std::string(argv[first]).starts_with("--"); ++first) {
        const std::string flag = argv[first];
        cars = cars || flag == "--cars";
        gaps = gaps || flag == "--gaps";
        if (flag != "--cars" && flag != "--gaps") first = argc;
    }
    if (argc - first < 1 || argc - first > 2) {
        std::cerr << "usage: make_batch_records [--cars] [--gaps] COUNT [SEED]\n";
        return 2;
    }
    const std::int64_t count = std::atoll(argv[first]);
    const std::uint64_t seed = argc - first == 2 ? std::strtoull(argv[first + 1], nullptr, 0) : 0x5061726B;
    Random random(seed), gapRandom(seed ^ 0x4C75656B65);
    std::string out;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto texts = cars ? car(random, i) : calc::testing::batchRecordTexts(random, i);
        std::string line = texts[0];
        for (std::size_t f = 1; f < 5; ++f) {
            line += '\t';
            line += texts[f];
        }
        if (gaps) {
            line += '\t';
            line += gap(gapRandom);
        }
        // A newline in a text would split the record; the generators make none.
        out += line;
        out += '\n';
        if (out.size() > (1u << 20)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return std::cout.flush() ? 0 : 1;
}
