#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/answer.h"
#include "calc/working.h"
#include "wording/fields.h"
#include "wording/hints.h"

namespace answer {

// A hint the page shows above a guide, and what it is about: the fields in the page's
// order (L, B, la, R, d, the gap), and for Grouping the text typed.
struct FoundHint {
    wording::Hint hint;
    std::vector<wording::Field> fields;
    std::string typed;

    friend bool operator==(const FoundHint&, const FoundHint&) = default;
};

// What a click's values look like beside those of cars from the smallest city car to a
// long van, and of the gaps between them: the inputs as the core computed with them (a
// turning circle already halved, which turning says the fourth text held), texts as
// typed, gap the gap's value when its text is a number. One hint per cause: a field
// that looks like metres or centimetres is told so once, without a hint on its
// digits' grouping, and swapped fields are suspected only without such a slip.
std::vector<FoundHint> hintsFor(const calc::ParkingInputs& inputs, const Texts& texts, std::optional<double> gap,
                                std::string_view gapText, std::string_view separator, wording::Turning turning);

// Metres or Centimetres when the value of the field looks typed in that unit, a
// safety distance below 5 as metres; nothing for a value that looks like millimetres,
// or like none of them.
std::optional<wording::Hint> unitSlip(wording::Field field, double value);

// Whether a value of the car's looks typed in metres or centimetres (unitSlip).
bool carUnitsSlipped(const calc::ParkingInputs& inputs, wording::Turning turning);

// The fields among L, B, la, R and d whose values are below 0, the fourth named as
// turning says.
std::vector<wording::Field> negativeFields(const calc::ParkingInputs& inputs, wording::Turning turning);

// The fields among L, B, la, R and d beyond any car's or street's dimensions: more than
// 10^8 mm (100 km) either way.
std::vector<wording::Field> outsizedFields(const calc::ParkingInputs& inputs, wording::Turning turning);

}  // namespace answer
