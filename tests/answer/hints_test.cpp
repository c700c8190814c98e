// The hints of a click: which values look like a slip, one hint per cause, from the
// values the core computed with and the texts typed.

#include "answer/hints.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answer/answer.h"

namespace answer {
namespace {

using enum wording::Field;
using wording::Hint;
using wording::Turning;

struct Case {
    std::string name;
    std::array<std::string, 5> texts;  // L, B, la, R, d
    Turning turning;
    std::string gap;  // '' for none
    std::string separator;
    std::vector<FoundHint> hints;
};

// The hints for the texts as the page reads them, the fourth a turning circle halved.
std::vector<FoundHint> hintsOf(const Case& c) {
    const Texts texts{c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]};
    const Answer answer = c.turning == Turning::Radius
                              ? answerFor(texts, c.separator)
                              : answerForAdjusted(texts, c.separator, [](calc::ParkingInputs& in) { in.R /= 2; });
    std::optional<double> gap;
    if (!c.gap.empty()) gap = readNumber(c.gap, c.separator);
    return hintsFor(*answer.inputs, texts, gap, c.gap, c.separator, c.turning);
}

const std::vector<Case> kCases{
    // Ordinary cars, by radius and by turning circle, with an ordinary gap: none.
    {"compact", {"4284", "1789", "2636", "5450", "500"}, Turning::Radius, "7000", ",", {}},
    {"compact by its circle", {"4284", "1789", "2636", "10900", "500"}, Turning::Circle, "7000", ",", {}},
    {"city car", {"2695", "1663", "1873", "3475", "300"}, Turning::Radius, "3500", ",", {}},
    {"city car by its circle", {"2695", "1663", "1873", "6950", "300"}, Turning::Circle, "", ",", {}},
    {"long van", {"6967", "2020", "4325", "7800", "800"}, Turning::Radius, "9000", ",", {}},
    {"with decimals", {"4284,5", "1789,25", "2636", "5450", "500,"}, Turning::Radius, "6500,5", ",", {}},
    // Metres typed in a German browser: one hint, not one more for each grouped text.
    {"metres with three decimals", {"4,284", "1,789", "2,636", "5,450", "0,5"}, Turning::Radius, "", ",",
     {{Hint::Metres, {Length, Width, Wheelbase, TurningRadius, SafetyDistance}, ""}}},
    {"\"4,500\" meant as 4500", {"4,500", "1800", "2700", "5500", "500"}, Turning::Radius, "", ",",
     {{Hint::Metres, {Length}, ""}}},
    {"a turning circle in metres", {"4,5", "1,8", "2,7", "11", "0,5"}, Turning::Circle, "", ",",
     {{Hint::Metres, {Length, Width, Wheelbase, TurningCircle, SafetyDistance}, ""}}},
    {"centimetres", {"450", "180", "270", "550", "50"}, Turning::Radius, "", ",",
     {{Hint::Centimetres, {Length, Width, Wheelbase, TurningRadius}, ""}}},
    // The gap gets the same hints, and names itself in them.
    {"a gap in metres", {"4284", "1789", "2636", "5450", "500"}, Turning::Radius, "6,0", ",",
     {{Hint::Metres, {Gap}, ""}}},
    {"a gap in metres with the car", {"4,284", "1789", "2636", "5450", "500"}, Turning::Radius, "6,500", ",",
     {{Hint::Metres, {Length, Gap}, ""}}},
    {"a gap in centimetres", {"4284", "1789", "2636", "5450", "500"}, Turning::Radius, "620", ",",
     {{Hint::Centimetres, {Gap}, ""}}},
    {"a gap grouped", {"4284", "1789", "2636", "5450", "500"}, Turning::Radius, "60.000", ".",
     {{Hint::Grouping, {Gap}, "60.000"}}},
    // A slip of the gap's unit says nothing of the car's proportions.
    {"swapped fields beside a gap in metres", {"2700", "1800", "4500", "5500", "500"}, Turning::Radius, "6", ",",
     {{Hint::Metres, {Gap}, ""}, {Hint::WheelbaseNotShorter, {}, ""}}},
    {"swapped fields explained by metres", {"4,5", "1800", "2700", "5500", "500"}, Turning::Radius, "", ",",
     {{Hint::Metres, {Length}, ""}}},
    {"wheelbase not shorter", {"2700", "1800", "4500", "5500", "500"}, Turning::Radius, "", ",",
     {{Hint::WheelbaseNotShorter, {}, ""}}},
    {"width not smaller", {"4500", "4500", "2700", "5500", "500"}, Turning::Radius, "", ",",
     {{Hint::WidthNotSmaller, {}, ""}}},
    {"negative values", {"4500", "-1000", "-2000", "-2000", "2000"}, Turning::Radius, "", ",",
     {{Hint::Negative, {Width, Wheelbase, TurningRadius}, ""}}},
    // The turning figure in the other field's sense.
    {"a turning circle typed as the radius", {"4284", "1789", "2636", "10900", "500"}, Turning::Radius, "", ",",
     {{Hint::CircleAsRadius, {}, ""}}},
    {"a radius typed as the turning circle", {"4284", "1789", "2636", "5450", "500"}, Turning::Circle, "", ",",
     {{Hint::RadiusAsCircle, {}, ""}}},
    {"a small circle that is no radius either", {"4284", "1789", "2636", "2900", "500"}, Turning::Circle, "", ",", {}},
    // Grouped digits where no unit explains them.
    {"a grouped circle", {"4500", "1800", "2700", "4,500", "500"}, Turning::Circle, "", ",",
     {{Hint::Grouping, {TurningCircle}, "4,500"}}},
    {"\"4.500\" in English", {"4.500", "1800", "2700", "5500", "500"}, Turning::Radius, "", ".",
     {{Hint::Metres, {Length}, ""}}},
};

TEST(HintFinding, OnePerCause) {
    for (const Case& c : kCases) EXPECT_EQ(hintsOf(c), c.hints) << c.name;
}

TEST(HintFinding, UnitsOfOneValue) {
    struct Unit {
        wording::Field field;
        double value;
        std::optional<Hint> slip;
    };
    for (const auto& [field, value, slip] : std::vector<Unit>{
             {Length, 4.5, Hint::Metres},       {Length, 450, Hint::Centimetres}, {Length, 1999, std::nullopt},
             {Length, 2000, std::nullopt},      {Length, 0, std::nullopt},        {Length, -4.5, std::nullopt},
             {Gap, 2, Hint::Metres},            {Gap, 30, Hint::Metres},          {Gap, 31, std::nullopt},
             {Gap, 200, Hint::Centimetres},     {Gap, 1999, Hint::Centimetres},   {Gap, 2000, std::nullopt},
             {SafetyDistance, 4.9, Hint::Metres}, {SafetyDistance, 5, std::nullopt}, {SafetyDistance, 50, std::nullopt},
         }) {
        EXPECT_EQ(unitSlip(field, value), slip) << value;
    }
}

TEST(HintFinding, FieldsBeyondAnyCarAndBelowZero) {
    const calc::ParkingInputs inputs{1e25, -1800, 2700, 1.0000001e8, -1e9};
    EXPECT_EQ(outsizedFields(inputs, Turning::Circle), (std::vector{Length, TurningCircle, SafetyDistance}));
    EXPECT_EQ(negativeFields(inputs, Turning::Radius), (std::vector{Width, SafetyDistance}));
    EXPECT_EQ(outsizedFields({1e8, -1e8, 0, 5500, 500}, Turning::Radius), std::vector<wording::Field>{});
}

}  // namespace
}  // namespace answer
