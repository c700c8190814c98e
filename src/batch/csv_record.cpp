/*
 * Packs a record into one string and unpacks it again, the first byte telling decode which of
 * three layouts follows. Texts are appended between startTexts and finishTexts, which fills in
 * their sizes once these are known. A plain line is checked and split only when decoded.
 */
#include "csv_record.h"

#include <algorithm>
#include <cstring>

#include "answer/utf8.h"
#include "input_start.h"

namespace batch {

namespace {

constexpr char kBadRecord = 'B';
constexpr char kTexts = 'T';
constexpr char kPlainLine = 'L';
using Sizes = std::array<std::uint32_t, 7>;
// Six field sizes and the prefix's take 28 bytes after the tag, so the texts begin at 29.
static_assert(kTextsStart == 1 + sizeof(Sizes));

}  // namespace

void startTexts(std::string& encoded) {
    // Only the first byte stays a tag; the others hold the room that finishTexts overwrites.
    encoded.assign(kTextsStart, kTexts);
}

void finishTexts(std::string& encoded, const std::array<std::size_t, 6>& sizes, std::string_view prefix) {
    Sizes header;
    std::copy(sizes.begin(), sizes.end(), header.begin());
    header.back() = static_cast<std::uint32_t>(prefix.size());
    // Copied as bytes, since the sizes start at offset 1, unaligned for a uint32_t.
    std::memcpy(encoded.data() + 1, header.data(), sizeof header);
    encoded += prefix;
}

void encodeBadRecord(std::string& encoded, std::string_view message) {
    encoded.clear();
    encoded += kBadRecord;
    encoded += message;
}

std::string_view encodePlainLine(std::uint64_t line, std::string_view text) {
    char* const head = const_cast<char*>(text.data()) - kPlainLineHead;
    head[0] = kPlainLine;
    std::memcpy(head + 1, &line, sizeof line);
    return {head, kPlainLineHead + text.size()};
}

namespace {

CsvRecord decodePlainLine(std::string_view encoded) {
    std::uint64_t line = 0;
    std::memcpy(&line, encoded.data() + 1, sizeof line);
    const std::string_view text = encoded.substr(kPlainLineHead);
    const auto bad = [&](const answer::Answer& answer) {
        return CsvRecord{std::nullopt, {}, linesPrefix(line, line) + answer.failure->message};
    };
    // Checked before the field count, as in CsvReader::problem, so a line with both faults gets
    // the same message either way.
    if (!answer::isValidUtf8(text)) return bad(answer::notUtf8());
    // The five texts and the gap's.
    std::array<std::string_view, 6> fields;
    const std::size_t count = splitFields<';'>(text, fields);
    if (count != 5 && count != 6) return bad(answer::wrongFieldCount(count));
    return {answer::Texts{fields[0], fields[1], fields[2], fields[3], fields[4]}, count == 6 ? fields[5] : std::string_view(), {}};
}

}  // namespace

// The texts and the gap are views into encoded, which must outlive the result; message has its own
// bytes.
CsvRecord decode(std::string_view encoded) {
    if (encoded.front() == kBadRecord) {
        return {std::nullopt, {}, std::string(encoded.substr(1))};
    }
    if (encoded.front() == kPlainLine) {
        return decodePlainLine(encoded);
    }
    Sizes sizes;
    std::memcpy(sizes.data(), encoded.data() + 1, sizeof sizes);
    // With sizes 3, 2, 2, 2, 2 and 0 the texts begin at 29, 32, 34, 36 and 38, and the empty gap
    // at 40.
    std::size_t at = kTextsStart;
    answer::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = encoded.substr(at, sizes[i]);
        at += sizes[i];
    }
    const std::string_view gap = encoded.substr(at, sizes[5]);
    return {texts, gap, std::string(encoded.substr(at + sizes[5], sizes.back()))};
}

std::string linesPrefix(std::uint64_t first, std::uint64_t last) {
    return first == last ? "Zeile " + std::to_string(first) + ": "
                         : "Zeilen " + std::to_string(first) + "\u2013" + std::to_string(last) + ": ";
}

}  // namespace batch
