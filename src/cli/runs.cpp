#include "runs.h"

#include <istream>
#include <ostream>

#include "answer.h"
#include "answer_json.h"
#include "drawing_output.h"
#include "utf8.h"

namespace cli {

namespace {

bool wroteAll(std::ostream& out, std::ostream& err) {
    if (out.flush()) {
        return true;
    }
    err << "parkcalc: Die Ausgabe konnte nicht geschrieben werden.\n";
    return false;
}

}  // namespace

int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 std::ostream& err) {
    // Standard output carries one thing only: the lines, the JSON object or the drawing.
    const bool linesOut = !output.json && output.svg != "-";
    const Answer answer = answerFor(texts, separator, [&](const std::string& line) {
        if (linesOut) out << line << '\n';
    });
    int status = answer.failure ? kFailure : kSuccess;
    if (output.json) {
        out << answerJson(answer) << '\n';
    } else if (answer.failure) {
        out.flush();
        err << answer.failure->message << '\n';
    }
    if (output.svg && !writeDrawing(answer, *output.svg, out, err)) {
        status = kFailure;
    }
    return wroteAll(out, err) ? status : kFailure;
}

std::string recordResult(std::string_view record, std::string_view separator) {
    if (!cli::isValidUtf8(record)) {
        return answerJson(notUtf8());
    }
    Texts texts;
    std::size_t fields = 0;
    for (std::size_t start = 0;; ++fields) {
        const std::size_t tab = record.find('\t', start);
        if (fields < texts.size()) {
            texts[fields] = record.substr(start, tab == std::string_view::npos ? tab : tab - start);
        }
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    ++fields;
    if (fields != texts.size()) {
        return answerJson(wrongFieldCount(fields));
    }
    return answerJson(answerFor(texts, separator));
}

int runBatch(std::istream& in, std::string_view separator, std::ostream& out, std::ostream& err) {
    std::string record;
    for (;;) {
        if (in.rdbuf()->in_avail() <= 0 && !out.flush()) {
            break;
        }
        if (!std::getline(in, record)) {
            break;
        }
        // A CR before the LF belongs to the line end; so does one ending the input, a CR LF cut short.
        if (!record.empty() && record.back() == '\r') {
            record.pop_back();
        }
        if (!(out << recordResult(record, separator) << '\n')) {
            break;
        }
    }
    if (in.bad()) {
        err << "parkcalc: Die Eingabe konnte nicht gelesen werden.\n";
        return kFailure;
    }
    return wroteAll(out, err) ? kSuccess : kFailure;
}

}  // namespace cli
