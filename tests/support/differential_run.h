#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "host_fp_state.h"
#include "outcome.h"

namespace calc::testing {

// Size knob of the differential tests: generated records per test and host state
// (the grid comes on top). The default keeps one run of all of them above 10^6.
inline std::int64_t diffRecords() {
    const char* text = std::getenv("PARKANLEITUNG_DIFF_RECORDS");
    return text ? std::atoll(text) : 300000;
}

// Size knob of the soft-float's tests of single operations and functions: random
// operands per operation and host state as found (default 10^7), a tenth in each
// changed state, which integer arithmetic must not notice anyway.
inline std::int64_t operandCount(HostState state) {
    const char* text = std::getenv("PARKANLEITUNG_OPERANDS");
    const std::int64_t count = text ? std::atoll(text) : 10'000'000;
    return state == HostState::AsFound ? count : count / 10;
}

// The generators' seed; a failure report names the record, and the seed repeats it.
inline std::uint64_t diffSeed() {
    const char* text = std::getenv("PARKANLEITUNG_DIFF_SEED");
    return text ? std::strtoull(text, nullptr, 0) : 0x5061726B;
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

// The loop of every differential test: makeRecord(i) makes record i under the host's
// own state, compare(record) runs both backends on it under state and returns their
// disagreement (empty when none). The first five are reported as test failures with
// the record's index; returns how many records disagreed.
template <class MakeRecord, class Compare>
std::int64_t mismatches(HostState state, std::int64_t count, MakeRecord makeRecord, Compare compare,
                        bool report = true) {
    std::int64_t found = 0;
    const ComparisonTimer timer;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto record = makeRecord(i);
        std::string difference;
        {
            const ChangedHostState changed(state);
            difference = compare(record);
        }
        if (!difference.empty() && ++found <= 5 && report) {
            ADD_FAILURE() << "record " << i << " " << difference;
        }
    }
    timer.report(count);
    return found;
}

}  // namespace calc::testing
