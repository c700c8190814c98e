// Writes the core's tables as C++ sources, worked out with MPFR far beyond the
// precision they keep, so that the program computes none of them when it runs:
//
//   make_tables trigonometry FILE            the Taylor expansions of sin and atan, and pi
//   make_tables powers-of-ten FILE           the number reader's rounded powers of ten
//   make_tables --check TABLE FILE           fails, naming the first line, unless FILE is
//                                            what make_tables TABLE would write
//
// MPFR rounds correctly, so every platform writes the same text; the sources are kept
// in the tree, and a test holds them to this program on each platform the tests run on.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gmp.h>
#include <mpfr.h>

#include "arith/parts.h"
#include "arith/trigonometry_tables.h"
#include "arith/wide_integer.h"
#include "text/powers_of_ten.h"

namespace {

using calc::ExtendedParts;
using calc::detail::TaylorShape;
using calc::wide::U128;

// |z| for |z| < 2^128.
U128 magnitude(const mpz_t z) {
    std::uint64_t words[2] = {};  // least significant first
    std::size_t count = 0;
    mpz_export(words, &count, -1, sizeof words[0], 0, 0, z);
    return {words[1], words[0]};
}

// An MPFR value, |v| < 2^(127 - fractionBits), rounded to fixed point in two's complement.
U128 toFixed(mpfr_srcptr v, int fractionBits) {
    mpfr_t scaled;
    mpz_t rounded;
    mpfr_init2(scaled, mpfr_get_prec(v));
    mpz_init(rounded);
    mpfr_mul_2ui(scaled, v, static_cast<unsigned long>(fractionBits), MPFR_RNDN);
    mpfr_get_z(rounded, scaled, MPFR_RNDN);
    const U128 m = magnitude(rounded);
    const bool negative = mpz_sgn(rounded) < 0;
    mpz_clear(rounded);
    mpfr_clear(scaled);
    return negative ? calc::wide::subtract(U128{}, m) : m;
}

// Variables of 256 bits, far beyond the 126 the tables keep.
class Scratch {
public:
    explicit Scratch(std::initializer_list<mpfr_ptr> variables) : variables_(variables) {
        for (mpfr_ptr v : variables_) {
            mpfr_init2(v, 256);
        }
    }
    ~Scratch() {
        for (mpfr_ptr v : variables_) {
            mpfr_clear(v);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

private:
    std::vector<mpfr_ptr> variables_;
};

// One point's expansion: the coefficients of u^0 to u^degree.
using Expansion = std::vector<U128>;

// Stores t, the coefficient of h^j, as that of u^j.
void store(int j, mpfr_ptr t, Expansion& e) {
    using namespace calc::detail;
    mpfr_div_2ui(t, t, static_cast<unsigned long>(kTrigonometryScaleBits * j), MPFR_RNDN);
    e[static_cast<std::size_t>(j)] = toFixed(t, kTrigonometryFractionBits);
}

enum class Series { Sine, Arctangent };

// The expansion of sin or atan about point / 32 as a power series in u.
Expansion taylorTerms(Series series, int point, const TaylorShape& shape) {
    Expansion e(static_cast<std::size_t>(shape.degree + 1));
    mpfr_t c, s, k, x, y, re, im, t;
    const Scratch scratch{c, s, k, x, y, re, im, t};
    mpfr_set_si(x, point, MPFR_RNDN);
    mpfr_div_2ui(x, x, calc::detail::kTrigonometryScaleBits, MPFR_RNDN);
    if (series == Series::Sine) {
        // The j-th derivative of sin runs through sin, cos, -sin, -cos.
        mpfr_sin_cos(s, c, x, MPFR_RNDN);
        mpfr_set_ui(k, 1, MPFR_RNDN);  // 1/j!
        for (int j = 0; j <= shape.degree; ++j) {
            if (j > 0) {
                mpfr_div_ui(k, k, static_cast<unsigned long>(j), MPFR_RNDN);
            }
            mpfr_mul(t, j % 2 == 0 ? s : c, k, MPFR_RNDN);
            if (j % 4 >= 2) {
                mpfr_neg(t, t, MPFR_RNDN);
            }
            store(j, t, e);
        }
        return e;
    }
    // atan^(j)(c) / j! = (-1)^(j-1) Im(z^j) / j with z = 1 / (c - i) = (c + i) / (1 + c^2).
    mpfr_atan(t, x, MPFR_RNDN);
    store(0, t, e);
    mpfr_sqr(k, x, MPFR_RNDN);
    mpfr_add_ui(k, k, 1, MPFR_RNDN);
    mpfr_div(x, x, k, MPFR_RNDN);     // Re z
    mpfr_ui_div(y, 1, k, MPFR_RNDN);  // Im z
    mpfr_set(re, x, MPFR_RNDN);
    mpfr_set(im, y, MPFR_RNDN);
    for (int j = 1; j <= shape.degree; ++j) {
        if (j > 1) {  // (re + i im) * (x + i y)
            mpfr_mul(t, re, x, MPFR_RNDN);
            mpfr_mul(s, im, y, MPFR_RNDN);
            mpfr_sub(t, t, s, MPFR_RNDN);
            mpfr_mul(s, re, y, MPFR_RNDN);
            mpfr_mul(c, im, x, MPFR_RNDN);
            mpfr_add(im, s, c, MPFR_RNDN);
            mpfr_set(re, t, MPFR_RNDN);
        }
        mpfr_div_ui(t, im, static_cast<unsigned long>(j), MPFR_RNDN);
        if (j % 2 == 0) {
            mpfr_neg(t, t, MPFR_RNDN);
        }
        store(j, t, e);
    }
    return e;
}

// pi * 2^-halvings in the fixed point.
U128 fixedPi(int halvings) {
    mpfr_t pi;
    const Scratch scratch{pi};
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_div_2ui(pi, pi, static_cast<unsigned long>(halvings), MPFR_RNDN);
    return toFixed(pi, calc::detail::kTrigonometryFractionBits);
}

// 10^n rounded once to 64 bits, ties to even, from the exact integer.
ExtendedParts powerOfTen(unsigned n) {
    mpz_t exact, significand;
    mpfr_t rounded;
    mpz_inits(exact, significand, nullptr);
    mpfr_init2(rounded, 64);
    mpz_ui_pow_ui(exact, 10, n);
    mpfr_set_z(rounded, exact, MPFR_RNDN);
    const mpfr_exp_t shift = mpfr_get_z_2exp(significand, rounded);  // rounded = significand * 2^shift
    const ExtendedParts parts{false, magnitude(significand).lo, static_cast<int>(shift + 63)};
    mpfr_clear(rounded);
    mpz_clears(exact, significand, nullptr);
    return parts;
}

std::string hex(std::uint64_t word) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIX64, word);
    return text;
}

std::string entry(const U128& v) {
    char text[48];
    std::snprintf(text, sizeof text, "{0x%016" PRIX64 ", 0x%016" PRIX64 "}", v.hi, v.lo);
    return text;
}

// Entries, `perLine` a line, indented, with a comma after each.
template <class Entries, class Write>
void writeRows(std::ostream& out, const Entries& entries, std::size_t perLine, Write write) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out << (i % perLine == 0 ? "    " : " ") << write(entries[i]) << ",";
        if (i % perLine == perLine - 1 || i + 1 == entries.size()) {
            out << "\n";
        }
    }
}

void writeSeries(std::ostream& out, Series series, const TaylorShape& shape, const char* name) {
    std::vector<Expansion> points;
    for (int point = 0; point < shape.points; ++point) {
        points.push_back(taylorTerms(series, point, shape));
    }
    out << "\nconstexpr std::array<wide::U128, " << shape.coefficientCount() << "> k" << name
        << "Coefficients{{\n";
    for (int point = 0; point < shape.points; ++point) {
        out << "    // " << point << "/" << (1 << calc::detail::kTrigonometryScaleBits) << "\n";
        writeRows(out, points[static_cast<std::size_t>(point)], 2, entry);
    }
    out << "}};\n";
}

const char* const kPreamble = "// Written by tables/make_tables.cpp; do not edit. Regenerate with\n"
                              "// cmake --build build --target calc_tables.\n\n";

void writeTrigonometry(std::ostream& out) {
    out << kPreamble << "#include \"arith/trigonometry_tables.h\"\n\nnamespace calc::detail {\n\n"
        << "constexpr wide::U128 kFixedPi" << entry(fixedPi(0)) << ";\n"
        << "constexpr wide::U128 kFixedHalfPi" << entry(fixedPi(1)) << ";\n";
    writeSeries(out, Series::Sine, calc::detail::kSineShape, "Sine");
    writeSeries(out, Series::Arctangent, calc::detail::kArctangentShape, "Arctangent");
    out << "\n}  // namespace calc::detail\n";
}

template <std::size_t N>
void writePowers(std::ostream& out, const std::array<ExtendedParts, N>&, unsigned step, const char* comment) {
    out << "    // " << comment << "\n    {{\n";
    for (unsigned i = 0; i < N; ++i) {
        const ExtendedParts p = powerOfTen(step * i);
        out << "        {false, " << hex(p.significand) << ", " << p.exponent << "},  // 10^" << step * i << "\n";
    }
    out << "    }},\n";
}

void writePowersOfTen(std::ostream& out) {
    const calc::PowersOfTen shape{};
    out << kPreamble << "#include \"text/powers_of_ten.h\"\n\nnamespace calc {\n\nconstexpr PowersOfTen kPowersOfTen{\n";
    writePowers(out, shape.units, 1, "10^i");
    writePowers(out, shape.thirtyTwos, 32, "10^(32 i)");
    writePowers(out, shape.fiveTwelves, 512, "10^(512 i)");
    out << "};\n\n}  // namespace calc\n";
}

// The text of a table, or empty for an unknown name.
std::string tableText(std::string_view table) {
    std::ostringstream out;
    if (table == "trigonometry") {
        writeTrigonometry(out);
    } else if (table == "powers-of-ten") {
        writePowersOfTen(out);
    }
    return out.str();
}

// 0 when the file holds the text; otherwise the first line that differs goes to stderr.
int check(const std::string& text, const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream held;
    held << file.rdbuf();
    std::istringstream expected(text), found(held.str());
    std::string want, got;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(expected, want));
        const bool moreFound = static_cast<bool>(std::getline(found, got));
        if (!more && !moreFound) {
            return 0;
        }
        if (more != moreFound || want != got) {
            std::cerr << path << ":" << line << ": the table has\n  " << (moreFound ? got : "(the end)")
                      << "\nwhere make_tables writes\n  " << (more ? want : "(the end)")
                      << "\nRegenerate with: cmake --build build --target calc_tables\n";
            return 1;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool checking = argc == 4 && std::string_view(argv[1]) == "--check";
    if (argc != 3 && !checking) {
        std::cerr << "usage: make_tables [--check] trigonometry|powers-of-ten FILE\n";
        return 2;
    }
    const std::string text = tableText(argv[argc - 2]);
    if (text.empty()) {
        std::cerr << "make_tables: no table " << argv[argc - 2] << "\n";
        return 2;
    }
    if (checking) {
        return check(text, argv[3]);
    }
    std::ofstream file(argv[2], std::ios::binary);
    file << text;
    return file.flush() ? 0 : 1;
}
