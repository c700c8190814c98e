#pragma once

#include <string>

#include "answer/answer.h"

namespace answer {

// The answer as one JSON object on one line, members in this order:
//   "lines": the guide's lines emitted, "error": null or {"kind","message"};
//   the figures, null where the run printed none: "minimumSpace" (mm),
//   "startOffset" (mm), "startSide" ("vor" or "hinter"), "turningDegrees";
//   "working": {"rm", "Lmin", "X", "XNarrowed", "alpha", "path", "F", "alphaDegrees"},
//   null where the run did not get that far. The doubles rm, Lmin and alpha are
//   numbers that read back to the stored double; the extended values X, XNarrowed
//   (narrowed to the 6-byte real and widened again), F and alphaDegrees are strings
//   of 21 significant digits, which read back to the exact extended value; path is
//   "normal", "impossibleCar" (R < la) or "halfWidthBeyondRadius" (B/2 > R).
std::string answerJson(const Answer& answer);

// The same object appended to out.
void appendAnswerJson(const Answer& answer, std::string& out);

// The object for the click on texts, as answerFor gives it, appended to out: computed
// by a batch's calculator, its lines written as the core emits them.
void appendAnswerJson(const calc::BatchCalculator& calculator, const Texts& texts, std::string_view separator,
                      std::string& out);

}  // namespace answer
