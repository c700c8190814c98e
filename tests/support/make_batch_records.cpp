// Writes generated click records for `parkcalc --batch --separator ,`: one line per
// record, the five texts L, B, la, R, d separated by tabs. The same arguments give
// the same bytes on every platform, so the outputs of builds for different CPUs can
// be compared byte for byte.
// Usage: make_batch_records COUNT [SEED]

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "generated_inputs.h"
#include "generated_texts.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_batch_records COUNT [SEED]\n";
        return 2;
    }
    const std::int64_t count = std::atoll(argv[1]);
    calc::testing::Random random(argc == 3 ? std::strtoull(argv[2], nullptr, 0) : 0x5061726B);
    std::string out;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto texts = calc::testing::batchRecordTexts(random, i);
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
