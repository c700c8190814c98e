#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/batch_calculator.h"
#include "calc/working.h"
#include "answer/guide_lines.h"

namespace answer {

// The five texts of a car in the order L, B, la, R, d. An answer keeps none of them.
using Texts = std::array<std::string_view, 5>;

// The longest record a batch reads, in bytes without the line end.
inline constexpr std::size_t kRecordLimit = std::size_t{1} << 20U;

// Why a record has no complete guide: a failure of the calculation or its reading
// (kind is the exception's class name), or "BadRecord" for a record that could not
// be taken apart into five texts.
struct Failure {
    std::string kind;
    std::string message;  // as the error box shows it
};

// A measured gap given with a car's texts: its length once read, or why it cannot be
// taken (its failure's kind "EConvertError" or "EOverflow" as the core reads a text,
// "UnusableGap" for a length of 2^53 mm or more).
struct Gap {
    std::optional<Failure> failure;
    double length = 0;
};

// Everything parkcalc reports for one car.
struct Answer {
    std::optional<calc::ParkingInputs> inputs;  // once the texts have been read
    GuideLines lines;
    std::optional<Failure> failure;
    calc::Working working;
    std::optional<Gap> gap;  // when one was given; its failure is not the guide's
};

// Reads the five texts and computes the car as a click does, keeping the lines
// emitted before a failure. lineOut, when given, also receives each line the moment
// it is emitted.
Answer answerFor(const Texts& texts, std::string_view separator,
                 const calc::LineSink& lineOut = nullptr);

// What a CSV row tells of a car: the figures the click on its texts prints, and its
// failure, if any. The same as answerFor's, without the lines and the working.
struct FiguresAnswer {
    calc::Figures figures;
    std::optional<calc::Failed> failure;  // quoting a text of those given
};
FiguresAnswer figuresFor(const calc::BatchCalculator& calculator, const Texts& texts, std::string_view separator);

// The same with the doubles changed by adjust once read, before the calculation (the
// page halves a turning circle into its radius there).
Answer answerForAdjusted(const Texts& texts, std::string_view separator,
                         const std::function<void(calc::ParkingInputs&)>& adjust);

// Reads one text as the core reads each of the five: throws its EConvertError or
// EOverflow with the core's message.
double readNumber(std::string_view text, std::string_view separator);

// Reads a gap's text as readNumber does, into a Gap that holds why it cannot be taken.
Gap readGap(std::string_view text, std::string_view separator);
// The same, read by a batch's calculator.
Gap readGap(const calc::BatchCalculator& calculator, std::string_view text, std::string_view separator);

// The answer to a record that could not be read as five texts.
Answer badRecord(std::string message);
Answer notUtf8();
Answer tooLong();  // beyond kRecordLimit
Answer wrongFieldCount(std::size_t fields);

// The side as the JSON and CSV answers hold it, a data value and no sentence: "vor"
// or "hinter".
inline const char* sideToken(calc::Side side) { return side == calc::Side::Ahead ? "vor" : "hinter"; }

// The line of the guide that stands for its figures on the two paths without a space:
// the error line, or nothing on the normal path.
std::optional<std::string_view> errorLine(const calc::Figures& figures);

// A failure as the answers report it: the exception's class and its message as the
// error box shows it.
Failure failureOf(const calc::Failed& failed);

}  // namespace answer
