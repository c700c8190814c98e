#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "calc/failures.h"
#include "expected_texts.h"

inline const std::string kNone = "";
inline const std::string kInvalid = "EInvalidOp";
inline const std::string kZeroDivide = "EZeroDivide";
inline const std::string kOverflow = "EOverflow";

// The fixed German message of each arithmetic failure kind.
inline std::string messageOf(const std::string& kind) {
    if (kind == kInvalid) return expected::kInvalidOp;
    if (kind == kZeroDivide) return expected::kZeroDivide;
    if (kind == kOverflow) return expected::kOverflow;
    return "";
}

// Checks that f fails with exactly this kind and message, or succeeds when kind is kNone.
inline void expectOutcome(const std::function<void()>& f, const std::string& kind, const std::string& message) {
    try {
        f();
    } catch (const calc::Exception& e) {
        EXPECT_EQ(e.kind(), kind);
        EXPECT_EQ(e.message(), message);
        return;
    }
    EXPECT_EQ(kind, kNone) << "did not fail";
}

inline void expectOutcome(const std::function<void()>& f, const std::string& kind) {
    expectOutcome(f, kind, messageOf(kind));
}
