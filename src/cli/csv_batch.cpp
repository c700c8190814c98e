#include "csv_batch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <csv.h>

#include "answer/answer.h"
#include "runs.h"
#include "answer/utf8.h"

namespace cli {

namespace {

constexpr unsigned char kFieldSeparator = ';';
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Where a record ends is decided before its fields are taken apart, as a spreadsheet
// does: at a line feed outside quotes, where a quote opens a field only at its start.
// So a malformed record never swallows the next one, and one too long can be read
// through without keeping it.
enum class Scan { FieldStart, Unquoted, Quoted, QuoteInQuoted };

Scan next(Scan state, char c) {
    switch (state) {
        case Scan::Quoted: return c == '"' ? Scan::QuoteInQuoted : Scan::Quoted;
        case Scan::QuoteInQuoted:
            if (c == '"') return Scan::Quoted;
            break;
        case Scan::FieldStart:
            if (c == '"') return Scan::Quoted;
            break;
        case Scan::Unquoted: break;
    }
    return c == static_cast<char>(kFieldSeparator) ? Scan::FieldStart : Scan::Unquoted;
}

// One record's bytes without its line end; tooLong when it had more than the limit,
// which were then not kept.
struct RawRecord {
    std::string bytes;
    bool tooLong = false;
};

bool readRecord(std::istream& in, RawRecord& record) {
    record.bytes.clear();
    record.tooLong = false;
    Scan state = Scan::FieldStart;
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n' && state != Scan::Quoted) {
            break;
        }
        const char byte = static_cast<char>(c);
        state = next(state, byte);
        // Room for a CR that turns out to belong to the line end.
        if (!record.tooLong && record.bytes.size() > kRecordLimit) {
            record.tooLong = true;
            record.bytes.clear();
        }
        if (!record.tooLong) record.bytes.push_back(byte);
    }
    if (record.bytes.ends_with('\r')) record.bytes.pop_back();
    if (record.bytes.size() > kRecordLimit) {
        record.tooLong = true;
        record.bytes.clear();
    }
    return any;
}

// Texts are kept exactly as written, spaces included, as in the window's fields.
int noSpaces(unsigned char) { return 0; }

struct Fields {
    std::vector<std::string> texts;
    int records = 0;
};

// The fields of one record, or the reason it is not valid CSV.
std::optional<std::string> splitFields(std::string_view bytes, std::vector<std::string>& texts) {
    texts.clear();
    if (bytes.empty()) {
        texts.emplace_back();
        return std::nullopt;
    }
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        throw std::bad_alloc();
    }
    csv_set_delim(&parser, kFieldSeparator);
    csv_set_space_func(&parser, noSpaces);
    Fields fields;
    const auto onField = [](void* text, std::size_t length, void* data) {
        static_cast<Fields*>(data)->texts.emplace_back(static_cast<const char*>(text), length);
    };
    const auto onRecordEnd = [](int, void* data) { ++static_cast<Fields*>(data)->records; };
    const bool parsed = csv_parse(&parser, bytes.data(), bytes.size(), onField, onRecordEnd, &fields) == bytes.size();
    const bool closed = parsed && csv_fini(&parser, onField, onRecordEnd, &fields) == 0;
    csv_free(&parser);
    if (!parsed) return "Der Datensatz ist kein gültiges CSV: ein Anführungszeichen steht an falscher Stelle.";
    if (!closed) return "Der Datensatz ist kein gültiges CSV: ein Anführungszeichen wird nicht geschlossen.";
    // A CR alone ends a record for the parser, but not for the line-based reading above.
    if (fields.records > 1) {
        return "Der Datensatz ist kein gültiges CSV: ein Wagenrücklauf steht außerhalb von Anführungszeichen.";
    }
    texts = std::move(fields.texts);
    return std::nullopt;
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool isHeader(const std::vector<std::string>& texts) {
    static const char* const kNames[5][2] = {
        {"l", "länge"}, {"b", "breite"}, {"la", "achsenabstand"}, {"r", "radius"}, {"d", "sicherheitsabstand"}};
    if (texts.size() != 5) return false;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string name = lowerAscii(texts[i]);
        if (name != kNames[i][0] && name != kNames[i][1]) return false;
    }
    return true;
}

// Quoted only where needed, so numbers stay numbers for a spreadsheet.
void appendField(std::string& line, std::string_view text) {
    if (text.find_first_of(";\"\r\n") == std::string_view::npos && !text.starts_with(' ') && !text.ends_with(' ')) {
        line += text;
        return;
    }
    const std::size_t at = line.size();
    const std::size_t room = text.size() * 2 + 2;
    line.resize(at + room);
    line.resize(at + csv_write2(line.data() + at, room, text.data(), text.size(), '"'));
}

void appendNumber(std::string& line, const std::optional<std::int32_t>& value) {
    if (!value) return;
    char digits[12];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, *value).ptr);
}

// Appended to line, reserved once: a row of pieces added together cost a batch an
// allocation for each.
void appendRow(const Texts& texts, const answer::Answer& answer, std::string& line) {
    const calc::Working& w = answer.working;
    std::size_t room = 64;
    for (const std::string& text : texts) room += text.size() + 1;
    line.reserve(line.size() + room + (answer.failure ? answer.failure->message.size() : 0));
    for (const std::string& text : texts) {
        appendField(line, text);
        line += ';';
    }
    appendNumber(line, w.minimumSpace);
    line += ';';
    appendNumber(line, w.startOffset);
    line += ';';
    if (w.side) line += calc::sideWord(*w.side);
    line += ';';
    appendNumber(line, w.turningDegrees);
    line += ';';
    if (answer.failure) {
        appendField(line, answer.failure->message);
    } else if (const auto error = answer::errorLine(answer)) {
        appendField(line, *error);
    }
    line += "\r\n";
}

void appendAnswerRow(RecordBytes record, std::string_view separator, bool first, std::string& answers) {
    if (!record) {
        appendRow({}, answer::tooLong(), answers);
        return;
    }
    std::string_view bytes = *record;
    if (first && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(sizeof kByteOrderMark - 1);
    if (!answer::isValidUtf8(bytes)) {
        appendRow({}, answer::notUtf8(), answers);
        return;
    }
    std::vector<std::string> texts;
    if (const auto malformed = splitFields(bytes, texts)) {
        appendRow({}, answer::badRecord(*malformed), answers);
        return;
    }
    if (first && isHeader(texts)) {
        return;
    }
    if (texts.size() != 5) {
        appendRow({}, answer::wrongFieldCount(texts.size()), answers);
        return;
    }
    const Texts five{std::move(texts[0]), std::move(texts[1]), std::move(texts[2]), std::move(texts[3]), std::move(texts[4])};
    appendRow(five, answer::answerFor(five, separator), answers);
}

}  // namespace

int runCsvBatch(std::istream& in, std::string_view separator, std::ostream& out, const Messages& messages,
                unsigned jobs) {
    out << "L;B;la;R;d;Parklücke mm;Startabstand mm;Seite;Drehung Grad;Meldung\r\n";
    RawRecord raw;
    const auto read = [&](RecordBytes& record) {
        if (!readRecord(in, raw)) {
            return false;
        }
        record = raw.tooLong ? std::nullopt : RecordBytes(raw.bytes);
        return true;
    };
    const auto answer = [separator](RecordBytes record, bool first, std::string& answers) {
        appendAnswerRow(record, separator, first, answers);
    };
    return answerRecords(in, out, messages, jobs, {read, answer});
}

}  // namespace cli
