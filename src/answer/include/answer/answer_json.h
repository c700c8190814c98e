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
//   "normal", "impossibleCar" (R < la) or "halfWidthBeyondRadius" (B/2 > R);
//   then the manoeuvre's (see manoeuvre_figures.h), in whole mm: "coverage", the token
//   of whether it has figures; "clearances": null unless "covered", else {"laneWidth",
//   "rearOverKerb", "firstArcHitsFrontCar", "minimumSafeDistance" (null when none),
//   "asPrinted": {"kerbDistance", "frontOverlap"}}; and with the answer's gap only,
//   "gap": {"error": null or {"kind","message"}, "verdict", "moves" (null unless it
//   fits), "gapForMoves" ([1, 3, 5 moves]), "minimumInTenths", "endRearGap",
//   "endFrontGap", "centreForward", "startWindow": {"rearmost", "foremost", "middle",
//   "frontMargin", "rearMargin"}}, each null where the figures do not reach: all but
//   error without clearances or with an error, the last four unless it fits in one move.
std::string answerJson(const Answer& answer);

// The same object appended to out.
void appendAnswerJson(const Answer& answer, std::string& out);

// The object for the click on texts with the gap, if one was given, as answerFor and
// the gap's member give it, appended to out: computed by a batch's calculator, its
// lines written as the core emits them.
void appendAnswerJson(const calc::BatchCalculator& calculator, const Texts& texts, const std::optional<Gap>& gap,
                      std::string_view separator, std::string& out);

}  // namespace answer
