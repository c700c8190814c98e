#include "csv_record.h"

#include <algorithm>
#include <cstring>

namespace batch {

namespace {

constexpr char kBadRecord = 'B';
constexpr char kTexts = 'T';
using Sizes = std::array<std::uint32_t, 7>;
static_assert(kTextsStart == 1 + sizeof(Sizes));

}  // namespace

void startTexts(std::string& encoded) {
    encoded.assign(kTextsStart, kTexts);
}

void finishTexts(std::string& encoded, const std::array<std::size_t, 6>& sizes, std::string_view prefix) {
    Sizes header;
    std::copy(sizes.begin(), sizes.end(), header.begin());
    header.back() = static_cast<std::uint32_t>(prefix.size());
    std::memcpy(encoded.data() + 1, header.data(), sizeof header);
    encoded += prefix;
}

void encodeBadRecord(std::string& encoded, std::string_view message) {
    encoded.clear();
    encoded += kBadRecord;
    encoded += message;
}

CsvRecord decode(std::string_view encoded) {
    if (encoded.front() == kBadRecord) {
        return {std::nullopt, {}, encoded.substr(1)};
    }
    Sizes sizes;
    std::memcpy(sizes.data(), encoded.data() + 1, sizeof sizes);
    std::size_t at = kTextsStart;
    answer::Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = encoded.substr(at, sizes[i]);
        at += sizes[i];
    }
    const std::string_view gap = encoded.substr(at, sizes[5]);
    return {texts, gap, encoded.substr(at + sizes[5], sizes.back())};
}

std::string linesPrefix(std::uint64_t first, std::uint64_t last) {
    return first == last ? "Zeile " + std::to_string(first) + ": "
                         : "Zeilen " + std::to_string(first) + "\u2013" + std::to_string(last) + ": ";
}

}  // namespace batch
