#include "decimal_layout.h"

#include <algorithm>

namespace calc {

std::string decimalLayout(bool negative, const char* digits, long first) {
    const char* kept = digits + kDecimalDigits;
    while (kept[-1] == '0') {
        --kept;
    }
    // Sign, digits, point, the zeros before "0.0001"'s digit or the exponent: well inside.
    char text[kDecimalDigits + 16];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (first < -4 || first >= kDecimalDigits) {
        *out++ = digits[0];
        if (kept - digits > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, kept, out);
        }
        *out++ = 'e';
        *out++ = first < 0 ? '-' : '+';
        // At least two digits, as printf writes exponents; the format's reach at most five.
        char power[8];
        int count = 0;
        for (long rest = first < 0 ? -first : first; rest != 0 || count < 2; rest /= 10) {
            power[count++] = static_cast<char>('0' + rest % 10);
        }
        out = std::reverse_copy(power, power + count, out);
    } else if (first < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -first - 1, '0');
        out = std::copy(digits, kept, out);
    } else {
        const char* point = digits + first + 1;
        if (kept <= point) {
            out = std::copy(digits, kept, out);
            out = std::fill_n(out, point - kept, '0');
        } else {
            out = std::copy(digits, point, out);
            *out++ = '.';
            out = std::copy(point, kept, out);
        }
    }
    return std::string(text, out);
}

}  // namespace calc
