#include "csv_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "answer/answer.h"
#include "csv_record.h"

namespace batch {

namespace {

// A field of a row: head, then text, one after the other. Quoted only where needed,
// so numbers stay numbers for a spreadsheet; head (the lines a record took) holds
// nothing to quote and does not begin with a space, so text decides.
class Field {
public:
    explicit Field(std::string_view text, std::string_view head = {}) noexcept
        : text_(text), head_(head), quotes_(quotesIn(text)) {}

    // The bytes it takes in a row, quotes and doubled quotes included.
    std::size_t size() const noexcept {
        const std::size_t bytes = head_.size() + text_.size();
        return quoted() ? bytes + 2 + quotes_ : bytes;
    }

    // Writes it at out, which has room for size(); returns the end.
    char* write(char* out) const {
        if (!quoted()) {
            out = std::copy(head_.begin(), head_.end(), out);
            return std::copy(text_.begin(), text_.end(), out);
        }
        *out++ = '"';
        out = std::copy(head_.begin(), head_.end(), out);
        // In quotes a quote is doubled.
        for (const char c : text_) {
            *out++ = c;
            if (c == '"') *out++ = '"';
        }
        *out++ = '"';
        return out;
    }

private:
    static constexpr std::size_t kUnquoted = ~std::size_t{0};

    // The quotes to double in text, or kUnquoted where it needs none: a text with a
    // separator, a quote or a line end, or that begins or ends with a space.
    static std::size_t quotesIn(std::string_view text) noexcept {
        bool quoted = text.starts_with(' ') || text.ends_with(' ');
        std::size_t quotes = 0;
        for (const char c : text) {
            quoted = quoted || c == ';' || c == '\r' || c == '\n';
            quotes += c == '"' ? 1 : 0;
        }
        return quoted || quotes > 0 ? quotes : kUnquoted;
    }
    bool quoted() const noexcept { return quotes_ != kUnquoted; }

    std::string_view text_;
    std::string_view head_;
    std::size_t quotes_;
};

// The digits of a figure, where there is one.
char* writeNumber(char* out, const std::optional<std::int32_t>& value) {
    constexpr std::size_t kDigits = 11;
    return value ? std::to_chars(out, out + kDigits, *value).ptr : out;
}

// Appended to line in one piece: a row of pieces added together cost a batch an
// allocation for each, and a capacity check for each piece.
void appendRow(const answer::Texts& texts, const calc::Figures& w, const std::optional<Field>& message,
               std::string& line) {
    const std::array<Field, 5> fields{Field(texts[0]), Field(texts[1]), Field(texts[2]), Field(texts[3]),
                                      Field(texts[4])};
    // The figures, their separators, a side and the line end take less than 64 bytes.
    std::size_t room = 64 + (message ? message->size() : 0);
    for (const Field& field : fields) room += field.size() + 1;
    const std::size_t start = line.size();
    line.resize(start + room);
    char* out = line.data() + start;
    for (const Field& field : fields) {
        out = field.write(out);
        *out++ = ';';
    }
    out = writeNumber(out, w.minimumSpace);
    *out++ = ';';
    out = writeNumber(out, w.startOffset);
    *out++ = ';';
    if (w.side) {
        const std::string_view side = answer::sideToken(*w.side);
        out = std::copy(side.begin(), side.end(), out);
    }
    *out++ = ';';
    out = writeNumber(out, w.turningDegrees);
    *out++ = ';';
    if (message) out = message->write(out);
    *out++ = '\r';
    *out++ = '\n';
    line.resize(static_cast<std::size_t>(out - line.data()));
}

}  // namespace

void appendAnswerRow(const calc::BatchCalculator& calculator, std::string_view encoded, std::string_view separator,
                     std::string& answers) {
    const CsvRecord record = decode(encoded);
    if (!record.texts) {
        appendRow({}, {}, Field(record.message), answers);
        return;
    }
    // The record's message (the lines it took) goes before the failure's or the error line.
    const answer::FiguresAnswer answer = answer::figuresFor(calculator, *record.texts, separator);
    if (answer.failure) {
        const std::string message = calc::displayedMessage(*answer.failure);
        appendRow(*record.texts, answer.figures, Field(message, record.message), answers);
    } else if (const std::optional<std::string_view> errorLine = answer::errorLine(answer.figures)) {
        appendRow(*record.texts, answer.figures, Field(*errorLine, record.message), answers);
    } else {
        appendRow(*record.texts, answer.figures, std::nullopt, answers);
    }
}

}  // namespace batch
