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
// startTexts and finishTexts.

// Where the first text of a record of texts begins.
inline constexpr std::size_t kTextsStart = 1 + 7 * sizeof(std::uint32_t);

// Makes encoded the start of a record of texts, to which the texts are appended.
void startTexts(std::string& encoded);

// Ends a record of texts whose five texts and gap's text, of these sizes (0 for a
// record without a gap), follow kTextsStart: the prefix goes before its message.
void finishTexts(std::string& encoded, const std::array<std::size_t, 6>& sizes, std::string_view prefix);

// Makes encoded a bad record with the message of its row.
void encodeBadRecord(std::string& encoded, std::string_view message);

// A record as encoded: for a record of texts, the texts, the gap's text (empty when
// none) and the prefix for its message; for a bad record, no texts and its message.
struct CsvRecord {
    std::optional<answer::Texts> texts;
    std::string_view gap;
    std::string_view message;
};
CsvRecord decode(std::string_view encoded);

// "Zeile 7: " or "Zeilen 2–4: ", for the message of a record that took those lines.
std::string linesPrefix(std::uint64_t first, std::uint64_t last);

}  // namespace batch
