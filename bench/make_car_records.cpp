// Writes records for `parkcalc --batch --separator ,`: realistic cars, as a fleet list
// would hold them, with whole and decimal-comma millimetres. The same count always
// gives the same records.

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937 random(20240601);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (long i = 0; i < count; ++i) {
        const int L = between(3400, 5300), B = between(1550, 2050), la = between(2250, 3150);
        const int R = between(4500, 6500), d = between(200, 900);
        if (i % 4 == 0) {
            std::printf("%d,%d\t%d\t%d\t%d\t%d\n", L, between(0, 9), B, la, R, d);
        } else {
            std::printf("%d\t%d\t%d\t%d\t%d\n", L, B, la, R, d);
        }
    }
    return 0;
}
