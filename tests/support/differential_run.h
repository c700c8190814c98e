#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host_fp_state.h"

namespace calc::testing {

// Size knob of the differential tests: generated records per test and host state
// (the grid comes on top). The default keeps one run of all of them above 10^6.
inline std::int64_t diffRecords() {
    const char* text = std::getenv("PARKANLEITUNG_DIFF_RECORDS");
    return text ? std::atoll(text) : 300000;
}

// The generators' seed; a failure report names the record, and the seed repeats it.
inline std::uint64_t diffSeed() {
    const char* text = std::getenv("PARKANLEITUNG_DIFF_SEED");
    return text ? std::strtoull(text, nullptr, 0) : 0x5061726B;
}

inline std::string hostStateName(HostState state) {
    switch (state) {
        case HostState::AsFound: return "AsFound";
        case HostState::TowardZero: return "RoundingTowardZero";
        case HostState::X87Precision53: return "X87Precision53";
    }
    return "";
}

// Prints how many records a test compared and how long that took.
class ComparisonTimer {
public:
    ComparisonTimer() : started_(std::chrono::steady_clock::now()) {}
    void report(std::int64_t records) const {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_;
        std::printf("compared %lld records in %.2f s\n", static_cast<long long>(records), took.count());
    }

private:
    std::chrono::steady_clock::time_point started_;
};

}  // namespace calc::testing
