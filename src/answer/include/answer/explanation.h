#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/answer.h"
#include "wording/facts.h"
#include "wording/fields.h"

namespace answer {

// A failed click in a driver's words.
struct Explanation {
    std::optional<wording::Field> field;  // whose text is not a number; none when the calculation failed
    std::string text;
    // The fields the failure is about, in the page's order: the one whose text is not a
    // number, the negative ones, or with figures too large for a guide those beyond
    // any car (outsizedFields); none when no field is to blame.
    std::vector<wording::Field> marked;
};

// Why the click on texts gave answer (as answerFor, or answerForAdjusted with turning,
// computed it), or nothing when it did not fail: the field whose text is not a number
// (empty, too large, or typed with the other decimal separator), the first of them in
// the order the core reads them (L, la, B, R, d; the fourth the one turning says it
// holds), negative dimensions, or the step of the calculation that failed. Throws
// std::invalid_argument when the reading failed but every text is a number: the
// answer is not of these texts.
std::optional<Explanation> explanation(const Answer& answer, const Texts& texts, std::string_view separator,
                                       wording::Turning turning, wording::Language language);

}  // namespace answer
