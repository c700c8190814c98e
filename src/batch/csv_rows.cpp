#include "csv_rows.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "answer/answer.h"
#include "answer/manoeuvre_figures.h"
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

void appendFigure(std::string& line, const std::optional<std::int64_t>& value) {
    line += ';';
    if (!value) return;
    char digits[20];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, *value).ptr);
}

// After the message of a record with a gap: the gap's text as given, the manoeuvre's
// coverage, the gap's verdict and moves, the shortest gaps for 1, 3 and 5 moves, what
// one move leaves (the ends' gaps, the way forward to the middle, the start window
// and its margins), and the message of a gap that is not a length.
void appendGapColumns(std::string_view gapText, const answer::Answer& answer, std::string& line) {
    // Room for sixteen fields, each figure at its widest, and the message's quotes.
    constexpr std::size_t kColumns = 320;
    const Field gap(gapText);
    line.reserve(line.size() + gap.size() + kColumns +
                 (answer.gap->failure ? answer.gap->failure->message.size() + 2 : 0));
    line += ';';
    gap.appendTo(line);
    const answer::ManoeuvreFigures figures = answer::manoeuvreFigures(answer);
    line += ';';
    line += answer::coverageToken(figures.coverage);
    const std::optional<manoeuvre::GapFit>& fit = figures.gapFit;
    line += ';';
    if (fit) line += answer::verdictToken(fit->moves.verdict);
    const bool fits = fit && fit->moves.verdict == manoeuvre::Verdict::Fits;
    appendFigure(line, fits ? std::optional<std::int64_t>(fit->moves.count) : std::nullopt);
    for (std::size_t moves = 0; moves < 3; ++moves) {
        appendFigure(line, fit ? std::optional(fit->gapForMoves[moves]) : std::nullopt);
    }
    const manoeuvre::InOneMove* one = fit && fit->inOneMove ? &*fit->inOneMove : nullptr;
    const manoeuvre::StartWindow* window = one && one->startWindow ? &*one->startWindow : nullptr;
    for (const auto member : {&manoeuvre::InOneMove::endRearGap, &manoeuvre::InOneMove::endFrontGap,
                              &manoeuvre::InOneMove::centreForward}) {
        appendFigure(line, one ? std::optional(one->*member) : std::nullopt);
    }
    for (const auto member : {&manoeuvre::StartWindow::rearmost, &manoeuvre::StartWindow::foremost,
                              &manoeuvre::StartWindow::middle, &manoeuvre::StartWindow::frontMargin,
                              &manoeuvre::StartWindow::rearMargin}) {
        appendFigure(line, window ? std::optional(window->*member) : std::nullopt);
    }
    line += ';';
    if (answer.gap->failure) Field(answer.gap->failure->message).appendTo(line);
}

// Appended to line, reserved once: a row of pieces added together cost a batch an
// allocation for each. prefix goes before a message; gapText is the text of the
// answer's gap, if it has one.
void appendRow(const answer::Texts& texts, const answer::Answer& answer, std::string_view prefix,
               std::string_view gapText, std::string& line) {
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
    if (answer.gap) appendGapColumns(gapText, answer, line);
    line += "\r\n";
}

}  // namespace

void appendAnswerRow(std::string_view encoded, std::string_view separator, std::string& answers) {
    const CsvRecord record = decode(encoded);
    if (!record.texts) {
        appendRow({}, answer::badRecord(std::string(record.message)), {}, {}, answers);
        return;
    }
    answer::Answer answer = answer::answerFor(*record.texts, separator);
    if (!record.gap.empty()) answer.gap = answer::readGap(record.gap, separator);
    appendRow(*record.texts, answer, record.message, record.gap, answers);
}

}  // namespace batch
