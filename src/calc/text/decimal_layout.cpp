#include "text/decimal_layout.h"

#include <algorithm>
#include <cstring>

namespace calc {

// All kDecimalDigits digits are copied at once, a copy of fixed size that costs a few
// moves, and the text then ends after the kept ones: the rest are the zeros dropped.
DecimalText decimalLayout(bool negative, const char* digits, long first) {
    long kept = kDecimalDigits;
    while (digits[kept - 1] == '0') {
        --kept;
    }
    // Sign, point, the zeros before "0.0001"'s digit or the exponent, and all digits: well inside.
    char text[kDecimalDigits + 16];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    if (first < -4 || first >= kDecimalDigits) {
        *out++ = digits[0];
        if (kept > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, kDecimalDigits - 1);
            out += kept - 1;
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
        std::memcpy(out, digits, kDecimalDigits);
        out += kept;
    } else if (kept <= first + 1) {
        // An integer: its trailing zeros are among the digits.
        std::memcpy(out, digits, kDecimalDigits);
        out += first + 1;
    } else {
        // The digits one place on, then the whole part over them and the point after it.
        std::memcpy(out + 1, digits, kDecimalDigits);
        std::memcpy(out, digits, static_cast<std::size_t>(first) + 1);
        out[first + 1] = '.';
        out += kept + 1;
    }
    return std::string_view(text, static_cast<std::size_t>(out - text));
}

}  // namespace calc
