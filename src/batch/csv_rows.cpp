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

// A gap's figure after its separator.
char* writeFigure(char* out, const std::optional<std::int64_t>& value) {
    constexpr std::size_t kDigits = 20;
    *out++ = ';';
    return value ? std::to_chars(out, out + kDigits, *value).ptr : out;
}

char* writeName(char* out, std::string_view name) { return std::copy(name.begin(), name.end(), out); }

// What a record with a gap adds after the message: the gap's text as given, the
// manoeuvre's coverage, the gap's verdict and moves, the shortest gaps for 1, 3 and 5
// moves, what one move leaves (the ends' gaps, the way forward to the middle, the start
// window and its margins), and the message of a gap that is not a length.
class GapColumns {
public:
    GapColumns(std::string_view text, const answer::ManoeuvreFigures& figures, const answer::Gap& gap)
        : text_(text), figures_(figures) {
        if (gap.failure) message_.emplace(gap.failure->message);
    }

    // The bytes they take at most.
    std::size_t room() const noexcept {
        // Sixteen separators, the tokens and twelve figures at their widest.
        constexpr std::size_t kColumns = 320;
        return text_.size() + kColumns + (message_ ? message_->size() : 0);
    }

    // Writes them at out, which has room(); returns the end.
    char* write(char* out) const {
        *out++ = ';';
        out = text_.write(out);
        *out++ = ';';
        out = writeName(out, answer::coverageToken(figures_.coverage));
        const std::optional<manoeuvre::GapFit>& fit = figures_.gapFit;
        *out++ = ';';
        if (fit) out = writeName(out, answer::verdictToken(fit->moves.verdict));
        const bool fits = fit && fit->moves.verdict == manoeuvre::Verdict::Fits;
        out = writeFigure(out, fits ? std::optional<std::int64_t>(fit->moves.count) : std::nullopt);
        for (std::size_t moves = 0; moves < 3; ++moves) {
            out = writeFigure(out, fit ? std::optional(fit->gapForMoves[moves]) : std::nullopt);
        }
        const manoeuvre::InOneMove* one = fit && fit->inOneMove ? &*fit->inOneMove : nullptr;
        const manoeuvre::StartWindow* window = one && one->startWindow ? &*one->startWindow : nullptr;
        for (const auto member : {&manoeuvre::InOneMove::endRearGap, &manoeuvre::InOneMove::endFrontGap,
                                  &manoeuvre::InOneMove::centreForward}) {
            out = writeFigure(out, one ? std::optional(one->*member) : std::nullopt);
        }
        for (const auto member : {&manoeuvre::StartWindow::rearmost, &manoeuvre::StartWindow::foremost,
                                  &manoeuvre::StartWindow::middle, &manoeuvre::StartWindow::frontMargin,
                                  &manoeuvre::StartWindow::rearMargin}) {
            out = writeFigure(out, window ? std::optional(window->*member) : std::nullopt);
        }
        *out++ = ';';
        return message_ ? message_->write(out) : out;
    }

private:
    Field text_;
    const answer::ManoeuvreFigures& figures_;
    std::optional<Field> message_;
};

// Appended to line in one piece: a row of pieces added together cost a batch an
// allocation for each, and a capacity check for each piece.
void appendRow(const answer::Texts& texts, const calc::Figures& w, const std::optional<Field>& message,
               const GapColumns* gap, std::string& line) {
    const std::array<Field, 5> fields{Field(texts[0]), Field(texts[1]), Field(texts[2]), Field(texts[3]),
                                      Field(texts[4])};
    // The figures, their separators, a side and the line end take less than 64 bytes.
    std::size_t room = 64 + (message ? message->size() : 0) + (gap ? gap->room() : 0);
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
    if (w.side) out = writeName(out, answer::sideToken(*w.side));
    *out++ = ';';
    out = writeNumber(out, w.turningDegrees);
    *out++ = ';';
    if (message) out = message->write(out);
    if (gap) out = gap->write(out);
    *out++ = '\r';
    *out++ = '\n';
    line.resize(static_cast<std::size_t>(out - line.data()));
}

// The row of a record of texts whose run gave these figures and failure: the record's
// message (the lines it took) goes before the failure's or the error line.
void appendAnswered(const CsvRecord& record, const calc::Figures& figures, const std::optional<calc::Failed>& failure,
                    const GapColumns* gap, std::string& answers) {
    if (failure) {
        const std::string message = calc::displayedMessage(*failure);
        appendRow(*record.texts, figures, Field(message, record.message), gap, answers);
    } else if (const std::optional<std::string_view> errorLine = answer::errorLine(figures)) {
        appendRow(*record.texts, figures, Field(*errorLine, record.message), gap, answers);
    } else {
        appendRow(*record.texts, figures, std::nullopt, gap, answers);
    }
}

// A gap's figures need the run's stored doubles (rm, Lmin, alpha), which the fast path
// does not give: such a row takes its whole run from the soft-float.
void appendRowWithGap(const calc::BatchCalculator& calculator, const CsvRecord& record, std::string_view separator,
                      std::string& answers) {
    const std::optional<answer::Gap> gap = answer::readGap(calculator, record.gap, separator);
    calc::ParkingInputs inputs;
    calc::Working working;
    std::optional<calc::Failed> failure = calculator.read(*record.texts, separator, inputs);
    const bool read = !failure;
    if (read) failure = calculator.guide(inputs, [](std::string_view) {}, working);
    const calc::Figures figures = calc::figuresIn(working);
    const answer::ManoeuvreFigures manoeuvre = answer::manoeuvreFigures(read ? &inputs : nullptr, working, gap);
    const GapColumns columns(record.gap, manoeuvre, *gap);
    appendAnswered(record, figures, failure, &columns, answers);
}

}  // namespace

void appendAnswerRow(const calc::BatchCalculator& calculator, std::string_view encoded, std::string_view separator,
                     std::string& answers) {
    const CsvRecord record = decode(encoded);
    if (!record.texts) {
        appendRow({}, {}, Field(record.message), nullptr, answers);
        return;
    }
    if (!record.gap.empty()) {
        appendRowWithGap(calculator, record, separator, answers);
        return;
    }
    const answer::FiguresAnswer answer = answer::figuresFor(calculator, *record.texts, separator);
    appendAnswered(record, answer.figures, answer.failure, nullptr, answers);
}

}  // namespace batch
