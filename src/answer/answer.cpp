/*
 * Answers a record either with the whole guide or with its figures alone. The guide's way reads,
 * adjusts and computes in answered(), where a calc::Exception becomes the answer's Failure; the
 * figures' way goes through a BatchCalculator, which returns its failures instead of throwing
 * them. Gaps can be read in both ways too, and records rejected for their form get an answer that
 * holds nothing but a failure.
 */
#include "answer/answer.h"

#include "calc/failures.h"
#include "calc/read_inputs.h"
#include "manoeuvre/gap.h"
#include "wording/failures.h"
#include "wording/guide.h"

#include <utility>

namespace answer {

namespace {

// The most a guide emits: 7 lines, about 430 bytes.
constexpr std::size_t kGuideLines = 7;
constexpr std::size_t kGuideBytes = 512;

Answer answered(const Texts& t, std::string_view separator,
                const std::function<void(calc::ParkingInputs&)>& adjust, const calc::LineSink& lineOut) {
    // Filled in place, so a failure keeps what came before it: inputs stays empty if reading
    // failed, while lines emitted before a later failure remain.
    Answer answer;
    try {
        answer.inputs = calc::ReadInputs(t[0], t[1], t[2], t[3], t[4], separator);
        // Changes the stored inputs themselves, so the answer reports the values it was computed
        // from. A calc::Exception thrown by adjust is caught below like one from the calculation.
        if (adjust) adjust(*answer.inputs);
        answer.lines.reserve(kGuideLines, kGuideBytes);
        calc::ComputeInstructions(
            *answer.inputs,
            [&](std::string_view line) {
                // The caller's sink gets each line while the guide is still running, so it may
                // have received lines of an answer that then fails.
                if (lineOut) lineOut(line);
                answer.lines.push_back(line);
            },
            answer.working);
    } catch (const calc::Exception& e) {
        answer.failure = Failure{e.kind(), calc::displayedMessage(e)};
    }
    return answer;
}

}  // namespace

Answer answerFor(const Texts& texts, std::string_view separator, const calc::LineSink& lineOut) {
    return answered(texts, separator, nullptr, lineOut);
}

Answer answerForAdjusted(const Texts& texts, std::string_view separator,
                         const std::function<void(calc::ParkingInputs&)>& adjust) {
    return answered(texts, separator, adjust, nullptr);
}

FiguresAnswer figuresFor(const calc::BatchCalculator& calculator, const Texts& texts, std::string_view separator) {
    FiguresAnswer answer;
    calc::ParkingInputs inputs;
    answer.failure = calculator.read(texts, separator, inputs);
    // Figures are computed only from inputs that were read; after a failed read they keep their
    // initial state.
    if (!answer.failure) answer.failure = calculator.figures(inputs, answer.figures);
    return answer;
}

// Reads the text in the place of L, with zeros for the other four, so that a lone number follows
// the same rules as a car's fields. Bad text throws calc::Exception.
double readNumber(std::string_view text, std::string_view separator) {
    return calc::ReadInputs(text, "0", "0", "0", "0", separator).L;
}

namespace {

// A gap read as length, which may still be too large to use.
Gap usableGap(std::string_view text, double length) {
    Gap gap;
    gap.length = length;
    // An unusable gap keeps its length beside the failure, so a caller must test failure before
    // using length.
    if (!manoeuvre::isUsableGap(length)) {
        gap.failure = Failure{"UnusableGap", wording::tooLarge(wording::Field::Gap, text, wording::Language::German)};
    }
    return gap;
}

}  // namespace

Gap readGap(std::string_view text, std::string_view separator) {
    double length = 0;
    try {
        length = readNumber(text, separator);
    } catch (const calc::Exception& e) {
        return Gap{Failure{e.kind(), calc::displayedMessage(e)}};
    }
    return usableGap(text, length);
}

Gap readGap(const calc::BatchCalculator& calculator, std::string_view text, std::string_view separator) {
    calc::ParkingInputs read;
    if (const std::optional<calc::Failed> failed = calculator.read({text, "0", "0", "0", "0"}, separator, read)) {
        return Gap{failureOf(*failed)};
    }
    return usableGap(text, read.L);
}

Answer badRecord(std::string message) {
    Answer answer;
    answer.failure = Failure{"BadRecord", std::move(message)};
    return answer;
}

Answer notUtf8() { return badRecord("Der Datensatz ist kein gültiges UTF-8."); }

Answer tooLong() { return badRecord("Der Datensatz ist länger als " + std::to_string(kRecordLimit) + " Bytes."); }

Answer wrongFieldCount(std::size_t fields) {
    // Only a count of 1 takes the singular: "1 Feld", but "0 Felder" and "6 Felder".
    return badRecord("Der Datensatz hat " + std::to_string(fields) + (fields == 1 ? " Feld" : " Felder") + " statt 5.");
}

// The core's line for a car it cannot park, on either path without a space: its first.
std::optional<std::string_view> errorLine(const calc::Figures& figures) {
    // No path means that no case was recorded, so there is no error line to give, just as for a
    // car that can park.
    if (!figures.path || *figures.path == calc::Path::Normal) return std::nullopt;
    return wording::impossibleCar(wording::Language::German);
}

Failure failureOf(const calc::Failed& failed) { return {calc::kindName(failed.kind), calc::displayedMessage(failed)}; }

}  // namespace answer
