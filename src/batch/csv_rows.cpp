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
// allocation for each.
void appendRow(const answer::Texts& texts, const calc::Figures& w, const std::optional<Field>& message,
               std::string& line) {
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
