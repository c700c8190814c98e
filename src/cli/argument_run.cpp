/*
 * Runs one calculation from five texts and writes its result as guide lines, a JSON object or a
 * drawing. The texts are checked for UTF-8 first, then computed once; the one Answer from that run
 * feeds every output, so the formats cannot disagree. German lines leave through the sink during
 * the run, while English ones are built afterwards from the recorded working. The exit status
 * starts from the answer and later steps can only turn it into a failure.
 */
#include "argument_run.h"

#include <ostream>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/explanation.h"
#include "answer/manoeuvre_figures.h"
#include "answer/manoeuvre_notes.h"
#include "answer/sentences.h"
#include "answer/utf8.h"
#include "drawing_output.h"
#include "wording/guide.h"

namespace cli {

namespace {

// The answer to the five texts, or, as a batch answers a record that is not UTF-8, to
// the first text that is not, unread: no JSON may carry its bytes.
answer::Answer answerOfArguments(const Texts& texts, std::string_view separator, const calc::LineSink& lineOut) {
    // In the order of Texts, since the loop uses one index for both: a bad texts[2] is reported as
    // la.
    static constexpr const char* kNames[] = {"L", "B", "la", "R", "d"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!answer::isValidUtf8(texts[i])) {
            return answer::badRecord(std::string("Der Text für ") + kNames[i] + " ist kein gültiges UTF-8.");
        }
    }
    return answer::answerFor(texts, separator, lineOut);
}

// The guide's lines in English, as the core's German ones came.
void writeEnglishLines(const answer::Answer& answer, std::ostream& out) {
    if (answer.lines.empty()) return;
    // Passes on how many lines the German run produced, so a run that stopped early is not treated
    // as a full guide.
    const auto lines = wording::guideLines(answer::guideFigures(answer.working), answer.lines.size(),
                                           wording::Language::English, wording::Kerb::Right);
    for (const std::string& line : lines) out << line << '\n';
}

// Call only with a failure present: answer.failure is dereferenced unchecked.
std::string failureMessage(const answer::Answer& answer, const Texts& texts, std::string_view separator,
                           wording::Language language) {
    if (language == wording::Language::German || answer.failure->kind == "BadRecord") return answer.failure->message;
    return answer::explanation(answer, texts, separator, wording::Turning::Radius, language)->text;
}

void writeNotes(const answer::Answer& answer, wording::Language language, std::ostream& out) {
    const auto notes = answer::manoeuvreNotes(answer, answer::manoeuvreFigures(answer), language);
    if (notes.empty()) return;
    out << '\n';
    for (const std::string& note : notes) out << note << '\n';
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 const Messages& messages) {
    // Standard output carries one thing only: the lines, the JSON object or the drawing.
    const bool linesOut = !output.json && output.svg != "-";
    const bool german = output.language == wording::Language::German;
    answer::Answer answer = answerOfArguments(texts, separator, [&](std::string_view line) {
        if (linesOut && german) out << line << '\n';
    });
    // Set before any output below, because both the JSON and the notes read the gap from the
    // answer.
    if (output.gap) answer.gap = answer::Gap{std::nullopt, *output.gap};
    int status = answer.failure ? kFailure : kSuccess;
    if (output.json) {
        out << answer::answerJson(answer) << '\n';
    } else {
        if (linesOut && !german) writeEnglishLines(answer, out);
        if (answer.failure) {
            // Pushes the lines out ahead of the message, which travels separately through
            // messages.
            out.flush();
            messages.report(failureMessage(answer, texts, separator, output.language));
        }
        if (linesOut && output.gap) writeNotes(answer, output.language, out);
    }
    if (output.svg && !writeDrawing(answer, *output.svg, output.mirror, output.language, out, messages)) {
        status = kFailure;
    }
    // Flushes even after a failure, and a failed flush overrides a successful status.
    return flushed(out, messages) ? status : kFailure;
}

}  // namespace cli
