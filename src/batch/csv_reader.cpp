#include "csv_reader.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "answer/answer.h"
#include "answer/utf8.h"
#include "csv_record.h"
#include "input_start.h"

namespace batch {

namespace {

using answer::kRecordLimit;

constexpr unsigned char kFieldSeparator = ';';
// Lines are read in pieces of this size; libcsv keeps the field it reads itself.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16U;
// The most a record can hold with its line end: a field longer than that is not kept
// (see CsvReader::emptyFieldBuffer).
constexpr std::size_t kFieldRoom = kRecordLimit + 2;
// Room for the few bytes with which the reader empties the buffer, each time it is full.
constexpr std::size_t kInjectionRoom = 64;
// libcsv's buffer grows by this much at a time.
constexpr std::size_t kBufferStep = std::size_t{1} << 16U;
// The most a record of texts takes encoded: its header, the longest record and the
// longest prefix.
constexpr std::size_t kMostKept = kTextsStart + kFieldRoom + 64;

// How far the reading thread lets libcsv's buffer grow; its realloc takes no context.
thread_local std::size_t fieldBufferLimit = kFieldRoom;

void* limitedRealloc(void* buffer, std::size_t size) {
    return size > fieldBufferLimit ? nullptr : std::realloc(buffer, size);
}

// Texts are kept exactly as written, spaces included, as in the window's fields.
int noSpaces(unsigned char) { return 0; }

}  // namespace

bool CsvReader::Record::tooLong() const noexcept {
    return bytes - lineEnd > kRecordLimit;
}

CsvReader::CsvReader(std::istream& in)
    : in_(in), pieceRoom_(new char[kPlainLineHead + kPieceBytes + 1]), piece_(pieceRoom_.get() + kPlainLineHead) {
    startParser();
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

bool CsvReader::read(std::string_view& encoded) {
    // Copied from a constant: cleared in place, the record is zeroed by a string
    // instruction and then read back a word at a time across its stores, which holds
    // up the one reading thread on every record.
    static constexpr Record kFresh{};
    for (;;) {
        record_ = kFresh;
        if (!readRecord()) return false;
        if (record_.plain) {
            encoded = plainLine_;
            return true;
        }
        const std::optional<std::string> problem = this->problem();
        // Only the input's first record, which begins on its first line, may be a header.
        if (record_.firstLine == 1 && !problem && isHeaderRecord(record_.fields, views())) {
            continue;
        }
        encode(problem);
        encoded = kept_;
        // Between records the parser holds nothing but the room of its longest field:
        // after a long one that room goes back, for the answer to use.
        if (csv_get_buffer_size(&parser_) > kPieceBytes) {
            csv_free(&parser_);
            startParser();
        }
        return true;
    }
}

void CsvReader::startParser() {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(&parser_, kFieldSeparator);
    csv_set_space_func(&parser_, noSpaces);
    csv_set_realloc_func(&parser_, limitedRealloc);
    csv_set_blk_size(&parser_, kBufferStep);
}

// Feeds the lines of one record to the parser; false when the input had none.
bool CsvReader::readRecord() {
    while (!record_.ended) {
        in_.getline(piece_, static_cast<std::streamsize>(kPieceBytes));
        const auto taken = static_cast<std::size_t>(in_.gcount());
        if (in_.bad() || (taken == 0 && in_.fail())) {
            if (record_.bytes == 0) return false;
            endAtInputEnd();
            return true;
        }
        // getline stores the piece without its LF, and fails when the piece fills its room.
        const bool lineEnds = !in_.fail() && !in_.eof();
        in_.clear(in_.rdstate() & std::ios::eofbit);
        std::string_view piece(piece_, lineEnds ? taken - 1 : taken);
        if (line_ == 0) piece = withoutByteOrderMark(piece);
        if (atLineStart_) ++line_;
        atLineStart_ = lineEnds;
        if (lineEnds && record_.bytes == 0 && splitPlainLine(piece)) break;
        if (record_.bytes == 0) startTexts(kept_);
        if (lineEnds) piece_[taken - 1] = '\n';  // where getline put the NUL after the piece
        feed(std::string_view(piece.data(), piece.size() + (lineEnds ? 1 : 0)));
    }
    return true;
}

bool CsvReader::splitPlainLine(std::string_view line) {
    const bool crLf = line.ends_with('\r');
    const std::string_view text = line.substr(0, line.size() - (crLf ? 1 : 0));
    // An empty line, quotes and a CR inside go to libcsv, which reads them as it reads any.
    if (text.empty() || text.find('"') != std::string_view::npos || text.find('\r') != std::string_view::npos) {
        return false;
    }
    if (line_ != 1) {
        plainLine_ = encodePlainLine(line_, text);
        record_.plain = true;
        record_.ended = true;
        return true;
    }
    startTexts(kept_);
    record_.firstLine = record_.lastLine = record_.fieldLine = line_;
    record_.bytes = line.size() + 1;
    record_.lineEnd = crLf ? 2 : 1;
    record_.utf8 = answer::isValidUtf8(text);
    for (std::size_t start = 0;; ++record_.fields) {
        const std::size_t end = std::min(text.find(static_cast<char>(kFieldSeparator), start), text.size());
        if (record_.fields < record_.sizes.size()) {
            record_.sizes[record_.fields] = end - start;
            keep(text.substr(start, end - start));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    ++record_.fields;
    record_.ended = true;
    return true;
}

void CsvReader::feed(std::string_view bytes) {
    if (bytes.empty()) return;
    if (record_.bytes == 0) record_.firstLine = record_.fieldLine = line_;
    record_.lastLine = line_;
    record_.bytes += bytes.size();
    if (record_.bytes > kFieldRoom) kept_.resize(kTextsStart);
    while (!bytes.empty()) {
        bytes.remove_prefix(csv_parse(&parser_, bytes.data(), bytes.size(), onField, onRowEnd, this));
        if (bytes.empty()) break;
        if (csv_error(&parser_) == CSV_EPARSE) {
            record_.misplacedQuote = true;
            restartUnquoted(bytes.front());
            bytes.remove_prefix(1);
        } else if (csv_error(&parser_) == CSV_ENOMEM && csv_get_buffer_size(&parser_) + kBufferStep > kFieldRoom) {
            emptyFieldBuffer();
        } else {
            throw std::bad_alloc();
        }
    }
}

template <typename Bytes>
void CsvReader::inject(const Bytes& bytes) {
    injecting_ = true;
    bytes();
    injecting_ = false;
}

// After a quote where none may stand, the field goes on as one without quotes, as
// a spreadsheet reads it, so the record still ends with its line.
void CsvReader::restartUnquoted(char offending) {
    inject([&] { csv_fini(&parser_, onField, onRowEnd, this); });
    if (offending == '"') {
        inject([&] { parse("x"); });
    } else {
        parse(std::string_view(&offending, 1));
    }
}

// A field longer than any record may be fills the parser's buffer. Bytes fed in
// between, whose fields are dropped, empty it and leave the parser as it was:
// inside a field without quotes, inside one in quotes, or after a quote in it.
void CsvReader::emptyFieldBuffer() {
    fieldBufferLimit = csv_get_buffer_size(&parser_) + kInjectionRoom;
    inject([&] {
        if (parse("\"") == 0) {  // not in quotes: the quote was refused
            csv_fini(&parser_, onField, onRowEnd, this);
            parse("x");
            return;
        }
        const std::size_t fields = injectedFields_;
        parse(";");
        if (injectedFields_ == fields) {  // the quote was the second of two: one may end the field
            parse("\";\"\"");
        } else {
            parse("\"");
        }
    });
    fieldBufferLimit = kFieldRoom;
}

std::size_t CsvReader::parse(std::string_view bytes) {
    return csv_parse(&parser_, bytes.data(), bytes.size(), onField, onRowEnd, this);
}

void CsvReader::endAtInputEnd() {
    if (csv_fini(&parser_, onField, onRowEnd, this) != 0) {
        record_.openQuote = true;
    }
    if (record_.crPending) record_.lineEnd = 1;
    record_.ended = true;
}

void CsvReader::onField(void* text, std::size_t size, void* self) {
    static_cast<CsvReader*>(self)->field(std::string_view(static_cast<const char*>(text), size));
}

void CsvReader::onRowEnd(int c, void* self) {
    static_cast<CsvReader*>(self)->rowEnd(c);
}

void CsvReader::field(std::string_view text) {
    record_.utf8 = record_.utf8 && answer::isValidUtf8(text);
    if (injecting_) {
        ++injectedFields_;
        return;
    }
    record_.crAlone = record_.crAlone || record_.crPending;
    record_.crPending = false;
    if (record_.fields < record_.sizes.size() && record_.bytes <= kFieldRoom) {
        record_.sizes[record_.fields] = text.size();
        keep(text);
    }
    ++record_.fields;
    record_.fieldLine = line_;
}

void CsvReader::rowEnd(int c) {
    if (injecting_) return;
    if (c == CSV_CR) {
        record_.crAlone = record_.crAlone || record_.crPending;
        record_.crPending = true;
        return;
    }
    record_.lineEnd = c == CSV_LF ? (record_.crPending ? 2 : 1) : 0;
    record_.crPending = false;
    record_.ended = true;
}

// A long record takes the room of the longest at once: a string grown piece by
// piece doubles, to twice what the record needs.
void CsvReader::keep(std::string_view text) {
    const std::size_t size = kept_.size() + text.size();
    if (size > kept_.capacity() && size > kPieceBytes) kept_.reserve(kMostKept);
    kept_ += text;
}

std::array<std::string_view, 6> CsvReader::views() const {
    std::array<std::string_view, 6> views;
    std::size_t start = kTextsStart;
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i] = std::string_view(kept_).substr(start, record_.sizes[i]);
        start += record_.sizes[i];
    }
    return views;
}

// Why the record cannot be answered, the worst first.
std::optional<std::string> CsvReader::problem() const {
    if (record_.openQuote) {
        return "Der Datensatz ist kein gültiges CSV: das Anführungszeichen aus Zeile " +
               std::to_string(record_.fieldLine) + " wird nicht geschlossen.";
    }
    if (record_.tooLong()) return answer::tooLong().failure->message;
    if (!record_.utf8) return answer::notUtf8().failure->message;
    if (record_.misplacedQuote) {
        return "Der Datensatz ist kein gültiges CSV: ein Anführungszeichen steht an falscher Stelle.";
    }
    if (record_.crAlone) {
        return "Der Datensatz ist kein gültiges CSV: ein Wagenrücklauf steht außerhalb von Anführungszeichen.";
    }
    if (record_.fields != 5 && record_.fields != 6) {
        // A line without a byte is one empty field.
        return answer::wrongFieldCount(std::max<std::size_t>(record_.fields, 1)).failure->message;
    }
    return std::nullopt;
}

// Turns kept_, the header's room and the texts, into the record encoded.
void CsvReader::encode(const std::optional<std::string>& problem) {
    if (problem) {
        encodeBadRecord(kept_, linesPrefix(record_.firstLine, record_.lastLine) + *problem);
        return;
    }
    // Most records take one line, and their message names none.
    finishTexts(kept_, record_.sizes,
                record_.firstLine == record_.lastLine ? std::string()
                                                      : linesPrefix(record_.firstLine, record_.lastLine));
}

}  // namespace batch
