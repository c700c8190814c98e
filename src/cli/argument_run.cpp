#include "argument_run.h"

#include <ostream>

#include "answer/answer.h"
#include "answer/answer_json.h"
#include "answer/utf8.h"
#include "drawing_output.h"

namespace cli {

namespace {

// The answer to the five texts, or, as a batch answers a record that is not UTF-8, to
// the first text that is not, unread: no JSON may carry its bytes.
answer::Answer answerOfArguments(const Texts& texts, std::string_view separator, const calc::LineSink& lineOut) {
    static constexpr const char* kNames[] = {"L", "B", "la", "R", "d"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!answer::isValidUtf8(texts[i])) {
            return answer::badRecord(std::string("Der Text für ") + kNames[i] + " ist kein gültiges UTF-8.");
        }
    }
    return answer::answerFor(texts, separator, lineOut);
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 const Messages& messages) {
    // Standard output carries one thing only: the lines, the JSON object or the drawing.
    const bool linesOut = !output.json && output.svg != "-";
    const answer::Answer answer = answerOfArguments(texts, separator, [&](std::string_view line) {
        if (linesOut) out << line << '\n';
    });
    int status = answer.failure ? kFailure : kSuccess;
    if (output.json) {
        out << answer::answerJson(answer) << '\n';
    } else if (answer.failure) {
        out.flush();
        messages.report(answer.failure->message);
    }
    if (output.svg && !writeDrawing(answer, *output.svg, output.mirror, out, messages)) {
        status = kFailure;
    }
    return flushed(out, messages) ? status : kFailure;
}

}  // namespace cli
