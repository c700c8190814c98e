#include "reference/number_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "arith/traps.h"
#include "calc/failures.h"

namespace calc::reference {

namespace {

// The text's bytes from the start, taken as far as each part of the form reaches.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    // Takes s if the text goes on with it; an empty s is never there.
    bool take(std::string_view s) {
        if (s.empty() || !rest_.starts_with(s)) {
            return false;
        }
        rest_.remove_prefix(s.size());
        return true;
    }
    void skipSpaces() {
        while (take(" ")) {
        }
    }
    bool atDigit() const { return !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; }
    int takeDigit() {
        const int digit = rest_[0] - '0';
        rest_.remove_prefix(1);
        return digit;
    }
    std::string_view digits() {
        std::size_t n = 0;
        while (n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9') {
            ++n;
        }
        const std::string_view run = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return run;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// The three tables of the scale: 10^i, 10^(32 i) and 10^(512 i), each entry MPFR's
// power of ten rounded once to the format.
struct ScaleFactors {
    std::array<Extended, 32> units;
    std::array<Extended, 16> thirtyTwos;
    std::array<Extended, 10> fiveTwelves;
};

Extended powerOfTen(unsigned n) {
    mpfr_t power;
    mpfr_init2(power, Extended::kPrecision);
    mpfr_ui_pow_ui(power, 10, n, MPFR_RNDN);
    const Extended rounded = Extended::nearest(power);
    mpfr_clear(power);
    return rounded;
}

template <std::size_t N>
void fill(std::array<Extended, N>& table, unsigned step) {
    for (unsigned i = 0; i < N; ++i) {
        table[i] = powerOfTen(step * i);
    }
}

const ScaleFactors& scaleFactors() {
    static const ScaleFactors factors = [] {
        ScaleFactors f;
        fill(f.units, 1);
        fill(f.thirtyTwos, 32);
        fill(f.fiveTwelves, 512);
        return f;
    }();
    return factors;
}

// M * 10^k, and 0 from k = -5120 down, by the rule; each factor multiplies for a
// positive k and divides for a negative one, and is left out where its part of |k|
// is 0.
Extended scaled(Extended m, std::int64_t k) {
    if (k <= -5120) {
        return 0.0;
    }
    const auto n = static_cast<std::size_t>(k < 0 ? -k : k);
    const ScaleFactors& f = scaleFactors();
    const std::size_t parts[] = {n % 32, n / 32 % 16, n / 512};
    const Extended* factors[] = {&f.units[parts[0]], &f.thirtyTwos[parts[1]], &f.fiveTwelves[parts[2]]};
    for (int i = 0; i < 3; ++i) {
        if (parts[i] != 0) {
            m = k > 0 ? m * *factors[i] : m / *factors[i];
        }
    }
    return m;
}

}  // namespace

Extended TextToNumber(std::string_view text, std::string_view decimalSeparator) {
    Scanner scan(text);
    scan.skipSpaces();
    const bool negative = scan.take("-");
    if (!negative) {
        scan.take("+");
    }
    const std::string_view whole = scan.digits();
    const bool separated = scan.take(decimalSeparator);
    const std::string_view fraction = separated ? scan.digits() : std::string_view();
    if (whole.empty() && !separated) {
        throw EConvertError(text);
    }
    std::int64_t exponent = 0;
    if (scan.take("E") || scan.take("e")) {
        const bool negativeExponent = scan.take("-");
        if (!negativeExponent) {
            scan.take("+");
        }
        while (exponent < 500 && scan.atDigit()) {
            exponent = exponent * 10 + scan.takeDigit();
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    scan.skipSpaces();
    if (!scan.atEnd()) {
        throw EConvertError(text);
    }

    MaskedTraps masked;
    Extended m = 0.0;
    for (const std::string_view run : {whole, fraction}) {
        for (const char digit : run) {
            m = m * 10.0 + static_cast<double>(digit - '0');
        }
    }
    m = scaled(m, exponent - static_cast<std::int64_t>(fraction.size()));
    if (negative) {
        m = -m;
    }
    if (masked.raised(Condition::Invalid) || masked.raised(Condition::Overflow)) {
        throw EConvertError(text);
    }
    return m;
}

ParkingInputs ReadInputs(std::string_view textL, std::string_view textB, std::string_view textLa,
                         std::string_view textR, std::string_view textD, std::string_view decimalSeparator) {
    ParkingInputs in{};
    in.L = TextToNumber(textL, decimalSeparator).toDouble();
    in.la = TextToNumber(textLa, decimalSeparator).toDouble();
    in.B = TextToNumber(textB, decimalSeparator).toDouble();
    in.R = TextToNumber(textR, decimalSeparator).toDouble();
    in.d = TextToNumber(textD, decimalSeparator).toDouble();
    return in;
}

}  // namespace calc::reference
