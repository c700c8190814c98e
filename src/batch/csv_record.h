#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"

namespace batch {

// A CSV record as the reader hands it to the answering threads, in one string: a bad
// record is a tag and the message of its row; a record of texts is a tag, the sizes
// of its five texts, of its gap's text and of the prefix for its message, the texts,
// the gap's, then the prefix. The reader appends the texts as it reads them, between
// startTexts and finishTexts. A record on one line without quotes, the most common by
// far, is a tag, its line's number and the line itself: the answering thread splits
// it, so that the one reading thread does as little as it can.

// Where the first text of a record of texts begins.
inline constexpr std::size_t kTextsStart = 1 + 7 * sizeof(std::uint32_t);

// Makes encoded the start of a record of texts, to which the texts are appended.
void startTexts(std::string& encoded);

// Ends a record of texts whose five texts and gap's text, of these sizes (0 for a
// record without a gap), follow kTextsStart: the prefix goes before its message.
void finishTexts(std::string& encoded, const std::array<std::size_t, 6>& sizes, std::string_view prefix);

// Makes encoded a bad record with the message of its row.
void encodeBadRecord(std::string& encoded, std::string_view message);

// The record that is the whole line with this number, without its line end, which
// holds no quote and no CR: encoded in place, its head written into the kPlainLineHead
// bytes before the text, which must be the caller's to overwrite.
inline constexpr std::size_t kPlainLineHead = 1 + sizeof(std::uint64_t);
std::string_view encodePlainLine(std::uint64_t line, std::string_view text);

// A record as encoded: for a record of texts, the texts, the gap's text (empty when
// none) and the prefix for its message; for a bad record, no texts and its message. A
// plain line is split at its semicolons, as the reader splits any: a line that is not
// UTF-8 or has other than five or six fields is a bad record, its message naming the
// line.
struct CsvRecord {
    std::optional<answer::Texts> texts;
    std::string_view gap;
    std::string message;
};
CsvRecord decode(std::string_view encoded);

// "Zeile 7: " or "Zeilen 2–4: ", for the message of a record that took those lines.
std::string linesPrefix(std::uint64_t first, std::uint64_t last);

}  // namespace batch
