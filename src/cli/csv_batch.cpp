#include "csv_batch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include <csv.h>

#include "answer/answer.h"
#include "answer/utf8.h"
#include "input_start.h"
#include "runs.h"

namespace cli {

namespace {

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

// How far the reading thread lets libcsv's buffer grow; its realloc takes no context.
thread_local std::size_t fieldBufferLimit = kFieldRoom;

void* limitedRealloc(void* buffer, std::size_t size) {
    return size > fieldBufferLimit ? nullptr : std::realloc(buffer, size);
}

// Texts are kept exactly as written, spaces included, as in the window's fields.
int noSpaces(unsigned char) { return 0; }

// A record as the reader hands it to the answering threads: kBadRecord and the
// message of its row, or kTexts, the sizes of the five texts and of the prefix for
// its message, the texts, then the prefix.
constexpr char kBadRecord = 'B';
constexpr char kTexts = 'T';
using Sizes = std::array<std::uint32_t, 6>;
constexpr std::size_t kHeaderBytes = 1 + sizeof(Sizes);
// The most a record of texts takes so encoded: its header, the longest record and
// the longest prefix.
constexpr std::size_t kMostKept = kHeaderBytes + kFieldRoom + 64;

// "Zeile 7: " or "Zeilen 2–4: ".
std::string linesPrefix(std::uint64_t first, std::uint64_t last) {
    return first == last ? "Zeile " + std::to_string(first) + ": "
                         : "Zeilen " + std::to_string(first) + "\u2013" + std::to_string(last) + ": ";
}

// Reads CSV records with one libcsv parser for the whole input, which decides where
// fields and records end; this keeps count of the lines, keeps the first five
// fields of a record up to kRecordLimit and counts the others.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in), piece_(new char[kPieceBytes + 1]) { startParser(); }
    ~CsvReader() { csv_free(&parser_); }
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next record but a header, encoded as above, valid until the next call; false
    // when the input has ended or cannot be read.
    bool read(std::string_view& encoded) {
        for (;;) {
            record_ = Record{};
            kept_.assign(kHeaderBytes, kTexts);
            if (!readRecord()) return false;
            const std::optional<std::string> problem = this->problem();
            // Only the input's first record, which begins on its first line, may be a header.
            if (record_.firstLine == 1 && !problem && record_.fields == 5 && namesTheColumns(views())) {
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

private:
    struct Record {
        std::uint64_t firstLine = 0;
        std::uint64_t lastLine = 0;
        std::uint64_t fieldLine = 0;  // where its last field began: where a quote left open opened
        std::size_t bytes = 0;        // line ends included
        std::size_t lineEnd = 0;      // bytes of those that end it
        std::size_t fields = 0;
        std::array<std::size_t, 5> sizes{};  // of the first five fields, kept in kept_
        bool utf8 = true;
        bool misplacedQuote = false;
        bool crAlone = false;
        bool crPending = false;  // a CR ended libcsv's row: a line end if an LF follows
        bool openQuote = false;
        bool ended = false;
        bool tooLong() const noexcept { return bytes - lineEnd > kRecordLimit; }
    };

    void startParser() {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
            throw std::bad_alloc();
        }
        csv_set_delim(&parser_, kFieldSeparator);
        csv_set_space_func(&parser_, noSpaces);
        csv_set_realloc_func(&parser_, limitedRealloc);
        csv_set_blk_size(&parser_, kBufferStep);
    }

    // Feeds the lines of one record to the parser; false when the input had none.
    bool readRecord() {
        while (!record_.ended) {
            in_.getline(piece_.get(), static_cast<std::streamsize>(kPieceBytes));
            const auto taken = static_cast<std::size_t>(in_.gcount());
            if (in_.bad() || (taken == 0 && in_.fail())) {
                if (record_.bytes == 0) return false;
                endAtInputEnd();
                return true;
            }
            // getline stores the piece without its LF, and fails when the piece fills its room.
            const bool lineEnds = !in_.fail() && !in_.eof();
            in_.clear(in_.rdstate() & std::ios::eofbit);
            std::string_view piece(piece_.get(), lineEnds ? taken - 1 : taken);
            if (line_ == 0) piece = withoutByteOrderMark(piece);
            if (atLineStart_) ++line_;
            atLineStart_ = lineEnds;
            if (lineEnds) piece_[taken - 1] = '\n';  // where getline put the NUL after the piece
            feed(std::string_view(piece.data(), piece.size() + (lineEnds ? 1 : 0)));
        }
        return true;
    }

    void feed(std::string_view bytes) {
        if (bytes.empty()) return;
        if (record_.bytes == 0) record_.firstLine = record_.fieldLine = line_;
        record_.lastLine = line_;
        record_.bytes += bytes.size();
        if (record_.bytes > kFieldRoom) kept_.resize(kHeaderBytes);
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

    // After a quote where none may stand, the field goes on as one without quotes, as
    // a spreadsheet reads it, so the record still ends with its line.
    void restartUnquoted(char offending) {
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
    void emptyFieldBuffer() {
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

    template <typename Bytes>
    void inject(const Bytes& bytes) {
        injecting_ = true;
        bytes();
        injecting_ = false;
    }
    std::size_t parse(std::string_view bytes) {
        return csv_parse(&parser_, bytes.data(), bytes.size(), onField, onRowEnd, this);
    }

    void endAtInputEnd() {
        if (csv_fini(&parser_, onField, onRowEnd, this) != 0) {
            record_.openQuote = true;
        }
        if (record_.crPending) record_.lineEnd = 1;
        record_.ended = true;
    }

    static void onField(void* text, std::size_t size, void* self) {
        static_cast<CsvReader*>(self)->field(std::string_view(static_cast<const char*>(text), size));
    }
    static void onRowEnd(int c, void* self) { static_cast<CsvReader*>(self)->rowEnd(c); }

    void field(std::string_view text) {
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

    void rowEnd(int c) {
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
    void keep(std::string_view text) {
        const std::size_t size = kept_.size() + text.size();
        if (size > kept_.capacity() && size > kPieceBytes) kept_.reserve(kMostKept);
        kept_ += text;
    }

    std::array<std::string_view, 5> views() const {
        std::array<std::string_view, 5> views;
        std::size_t start = kHeaderBytes;
        for (std::size_t i = 0; i < views.size(); ++i) {
            views[i] = std::string_view(kept_).substr(start, record_.sizes[i]);
            start += record_.sizes[i];
        }
        return views;
    }

    // Why the record cannot be answered, the worst first.
    std::optional<std::string> problem() const {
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
        if (record_.fields != 5) {
            // A line without a byte is one empty field.
            return answer::wrongFieldCount(std::max<std::size_t>(record_.fields, 1)).failure->message;
        }
        return std::nullopt;
    }

    // Turns kept_, the header's room and the texts, into the record encoded.
    void encode(const std::optional<std::string>& problem) {
        if (problem) {
            kept_.clear();
            kept_ += kBadRecord;
            kept_ += linesPrefix(record_.firstLine, record_.lastLine);
            kept_ += *problem;
            return;
        }
        // Most records take one line, and their message names none.
        const std::string prefix =
            record_.firstLine == record_.lastLine ? std::string() : linesPrefix(record_.firstLine, record_.lastLine);
        Sizes sizes;
        std::copy(record_.sizes.begin(), record_.sizes.end(), sizes.begin());
        sizes.back() = static_cast<std::uint32_t>(prefix.size());
        std::memcpy(kept_.data() + 1, sizes.data(), sizeof sizes);
        kept_ += prefix;
    }

    std::istream& in_;
    csv_parser parser_;
    std::unique_ptr<char[]> piece_;
    std::uint64_t line_ = 0;  // of the piece being fed; 0 before the first
    bool atLineStart_ = true;
    bool injecting_ = false;  // the bytes fed are not the input's: their fields and rows are dropped
    std::size_t injectedFields_ = 0;
    Record record_;
    std::string kept_;  // the record as handed on: while it is read, the header's room and the texts so far
};

// A field of a row: head, then text, one after the other. Quoted only where needed,
// so numbers stay numbers for a spreadsheet; head (the lines a record took) holds
// nothing to quote and does not begin with a space, so text decides.
class Field {
public:
    explicit Field(std::string_view text, std::string_view head = {}) noexcept
        : text_(text), head_(head), quoted_(needsQuotes(text)) {}

    // The bytes it takes in a row, quotes and doubled quotes included.
    std::size_t size() const noexcept {
        const std::size_t bytes = head_.size() + text_.size();
        return quoted_ ? bytes + 2 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '"')) : bytes;
    }

    void appendTo(std::string& line) const {
        if (!quoted_) {
            line += head_;
            line += text_;
            return;
        }
        line += '"';
        line += head_;
        // In quotes a quote is doubled.
        for (std::string_view rest = text_;;) {
            const std::size_t quote = rest.find('"');
            line += rest.substr(0, quote);
            if (quote == std::string_view::npos) break;
            line += "\"\"";
            rest.remove_prefix(quote + 1);
        }
        line += '"';
    }

private:
    static bool needsQuotes(std::string_view text) noexcept {
        return text.starts_with(' ') || text.ends_with(' ') || std::any_of(text.begin(), text.end(), [](char c) {
                   return c == ';' || c == '"' || c == '\r' || c == '\n';
               });
    }

    std::string_view text_;
    std::string_view head_;
    bool quoted_;
};

void appendNumber(std::string& line, const std::optional<std::int32_t>& value) {
    if (!value) return;
    char digits[12];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, *value).ptr);
}

// Appended to line, reserved once: a row of pieces added together cost a batch an
// allocation for each. prefix goes before a message.
void appendRow(const Texts& texts, const answer::Answer& answer, std::string_view prefix, std::string& line) {
    const calc::Working& w = answer.working;
    std::optional<Field> message;
    if (answer.failure) {
        message.emplace(answer.failure->message, prefix);
    } else if (const std::optional<std::string_view> errorLine = answer::errorLine(answer)) {
        message.emplace(*errorLine, prefix);
    }
    const std::array<Field, 5> fields{Field(texts[0]), Field(texts[1]), Field(texts[2]), Field(texts[3]),
                                      Field(texts[4])};
    std::size_t room = 64 + (message ? message->size() : 0);
    for (const Field& field : fields) room += field.size() + 1;
    line.reserve(line.size() + room);
    for (const Field& field : fields) {
        field.appendTo(line);
        line += ';';
    }
    appendNumber(line, w.minimumSpace);
    line += ';';
    appendNumber(line, w.startOffset);
    line += ';';
    if (w.side) line += answer::sideToken(*w.side);
    line += ';';
    appendNumber(line, w.turningDegrees);
    line += ';';
    if (message) message->appendTo(line);
    line += "\r\n";
}

void appendAnswerRow(std::string_view record, std::string_view separator, std::string& answers) {
    if (record.front() == kBadRecord) {
        appendRow({}, answer::badRecord(std::string(record.substr(1))), {}, answers);
        return;
    }
    Sizes sizes;
    std::memcpy(sizes.data(), record.data() + 1, sizeof sizes);
    std::size_t at = kHeaderBytes;
    Texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = record.substr(at, sizes[i]);
        at += sizes[i];
    }
    const std::string_view prefix = record.substr(at, sizes.back());
    appendRow(texts, answer::answerFor(texts, separator), prefix, answers);
}

}  // namespace

int runCsvBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
                unsigned jobs) {
    out << "L;B;la;R;d;Parklücke mm;Startabstand mm;Seite;Drehung Grad;Meldung\r\n";
    CsvReader reader(in);
    const auto read = [&](RecordBytes& record) {
        std::string_view encoded;
        if (!reader.read(encoded)) {
            return false;
        }
        record = encoded;
        return true;
    };
    const auto answer = [separator](RecordBytes record, std::string& answers) {
        appendAnswerRow(*record, separator, answers);
    };
    return answerRecords(in, out, messages, jobs, {read, answer});
}

}  // namespace cli
