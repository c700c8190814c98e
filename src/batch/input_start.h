#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace batch {

// What both batch formats read alike at the start of their input.

// The first line's bytes after a UTF-8 byte order mark, as editors on Windows and
// spreadsheets write one.
std::string_view withoutByteOrderMark(std::string_view firstLine) noexcept;

// The fields of a record between its Separators, without quoting: the first few as
// views, and how many there are. Separator is a constant so that each record's search
// compiles as for a literal.
template <char Separator, std::size_t N>
std::size_t splitFields(std::string_view record, std::array<std::string_view, N>& views) {
    std::size_t fields = 0;
    for (std::size_t start = 0;; ++fields) {
        const std::size_t end = record.find(Separator, start);
        if (fields < views.size()) {
            views[fields] = record.substr(start, end == std::string_view::npos ? end : end - start);
        }
        if (end == std::string_view::npos) return fields + 1;
        start = end + 1;
    }
}

// Whether five fields name the columns, as L, B, la, R, d or as Länge, Breite,
// Achsenabstand, Radius, Sicherheitsabstand, in any case: letters are compared by
// their Unicode case folding for ASCII and the Latin-1 letters (Ä ä, Ö ö, Ü ü and
// the others from À to Þ), and ß and ẞ as "ss"; no other folding or normalisation.
bool namesTheColumns(const std::array<std::string_view, 5>& fields);

// Whether a sixth field after those names the gap's column, as Lücke or gap, folded
// as namesTheColumns folds.
bool namesTheGap(std::string_view field);

// Whether a record of `count` fields, the first of them in fields, is a header: five
// that name the columns, or six whose last names the gap's.
bool isHeaderRecord(std::size_t count, const std::array<std::string_view, 6>& fields);

}  // namespace batch
