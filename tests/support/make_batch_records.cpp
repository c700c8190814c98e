// Writes generated click records for `parkcalc --batch --separator ,`: one line per
// record, the five texts L, B, la, R, d separated by tabs. The same arguments give
// the same bytes on every platform and standard library (the generator is SplitMix64
// on integers only), so the outputs of builds for different CPUs can be compared
// byte for byte.
// Usage: make_batch_records [--cars] COUNT [SEED]
// By default the records mix realistic cars, the grid, wide-range and mutated texts;
// with --cars they are realistic cars only, as a fleet list would hold them, in whole
// and decimal-comma millimetres (the throughput bench's input).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generated_inputs.h"
#include "generated_texts.h"

namespace {

using calc::testing::Random;

std::array<std::string, 5> record(Random& random, std::int64_t index) {
    const std::string sep = ",";
    switch (index % 10) {
        case 6: {
            // The grid, whose round values show the regime's last bits.
            const calc::ParkingInputs g = calc::testing::gridRecord(static_cast<int>(index / 10 % calc::testing::kGridRecords));
            const auto text = [](double v) { return std::to_string(static_cast<long long>(v)); };
            return {text(g.L), text(g.B), text(g.la), text(g.R), text(g.d)};
        }
        case 7:
        case 8: {
            std::array<std::string, 5> texts;
            for (auto& t : texts) t = calc::testing::wideRangeNumber(random, sep);
            return texts;
        }
        case 9: {
            std::array<std::string, 5> texts;
            for (auto& t : texts) t = calc::testing::anyNumberText(random, sep);
            return texts;
        }
        default: return calc::testing::clickTexts(random, sep);
    }
}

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

}  // namespace

int main(int argc, char** argv) {
    const bool cars = argc > 1 && std::string(argv[1]) == "--cars";
    const int first = cars ? 2 : 1;
    if (argc - first < 1 || argc - first > 2) {
        std::cerr << "usage: make_batch_records [--cars] COUNT [SEED]\n";
        return 2;
    }
    const std::int64_t count = std::atoll(argv[first]);
    Random random(argc - first == 2 ? std::strtoull(argv[first + 1], nullptr, 0) : 0x5061726B);
    std::string out;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto texts = cars ? car(random, i) : record(random, i);
        std::string line = texts[0];
        for (std::size_t f = 1; f < 5; ++f) {
            line += '\t';
            line += texts[f];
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
