#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "answer/answer.h"
#include "messages.h"
#include "wording/facts.h"

namespace cli {

// Exit statuses of parkcalc.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;

using answer::Texts;

// What argument mode writes.
struct ArgumentOutput {
    bool json = false;               // the answer as one JSON object instead of the lines
    std::optional<std::string> svg;  // also the drawing, to this file; "-": to out, without the lines
    bool mirror = false;             // the drawing for parking on the left-hand side of the road
    std::optional<double> gap;       // a measured gap, whose figures follow the lines or join the JSON
    wording::Language language = wording::Language::German;  // of the lines, their notes and the drawing
};

// Reads and computes one car as a click does: the instruction lines to out as they
// come, then a failure's message, as the error box shows it, to messages. In English
// the lines come once the run is done, and a failure's message explains it as the web
// page does (one of texts that are not UTF-8 stays German). With a gap, a blank line
// and the manoeuvre's notes follow the lines (see answer::manoeuvreNotes). With json
// the answer goes to out as the JSON object of a batch record instead, its failure
// only there. A text that is not UTF-8 is not read: the answer is a BadRecord naming
// the first such text, as a batch answers such a record. With svg the drawing is
// written too (see writeDrawing). Returns kSuccess, or kFailure after a failure,
// without the drawing asked for, or when out cannot be written.
int runArguments(const Texts& texts, std::string_view separator, const ArgumentOutput& output, std::ostream& out,
                 const Messages& messages);

}  // namespace cli
