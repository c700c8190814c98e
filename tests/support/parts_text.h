#pragma once

#include <cstdio>
#include <string>

#include "arith/parts.h"

namespace calc::testing {

// An extended value's parts as sign, significand and exponent ("+0x8000000000000000p0"),
// so that two backends' values compare and print bit for bit.
inline std::string partsText(const ExtendedParts& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%c0x%016llxp%d", p.negative ? '-' : '+',
                  static_cast<unsigned long long>(p.significand), p.exponent);
    return text;
}

// A double exactly, in hexadecimal ("0x1.194p+12").
inline std::string doubleText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

}  // namespace calc::testing
