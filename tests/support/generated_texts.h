#pragma once

#include <array>
#include <string>

#include "generated_inputs.h"

namespace calc::testing {

// Number texts as a driver might type them, and worse, built from integers only so
// that a seed names the same texts on every platform. sep is the decimal separator.

// A realistic car dimension (its range given in whole millimetres) written in one of
// the accepted forms: plain, with decimals, with an exponent, signs and spaces.
std::string writtenNumber(Random& random, std::int64_t lo, std::int64_t hi, const std::string& sep);

// A number of any size: up to 25 digits around the separator and exponents from
// about -5200 to 5000, across the boundaries where the value leaves a range.
std::string wideRangeNumber(Random& random, const std::string& sep);

// Text with one to four random edits (insert, delete, replace, duplicate a run) from
// an alphabet of digits, both separators, "e", signs, spaces, tab, letters and
// non-ASCII bytes; most results are not numbers any more.
std::string mutated(Random& random, std::string text, const std::string& sep);

// Any one of the three kinds above, in the proportions the differential tests use.
std::string anyNumberText(Random& random, const std::string& sep);

// The five texts of a click in field order L, B, la, R, d: mostly a realistic car,
// sometimes with a field of another kind.
std::array<std::string, 5> clickTexts(Random& random, const std::string& sep);

// The texts of the index-th record make_batch_records writes (decimal separator
// ","): clicks, the grid, wide-range numbers and mutated texts in a cycle of ten.
std::array<std::string, 5> batchRecordTexts(Random& random, std::int64_t index);

}  // namespace calc::testing
