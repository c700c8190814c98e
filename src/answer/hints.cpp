/*
 * Looks for slips in the values typed for a car and a gap: a wrong unit, swapped fields, negative
 * numbers, a turning circle given as a radius or the reverse, and grouped digits. carFields pairs
 * the car's values with their fields, and both fieldsWhere and hintsFor walk that list, so results
 * keep its order. unitSlip judges the unit of one value at a time. hintsFor sorts those slips
 * before anything else, because the swap and grouping hints depend on what it found.
 */
#include "answer/hints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "typed_numbers.h"

namespace answer {

namespace {

using wording::Field;
using wording::Hint;

// Millimetres of cars from the smallest city car to a long van, and of the gaps
// between them: from the shortest car's length to six long cars.
struct Usual {
    double low;
    double high;
};
// Kept apart from usualOf because hintsFor also compares R with both ends to tell a radius from a
// circle.
constexpr Usual kUsualRadius{3000, 8000};
std::optional<Usual> usualOf(Field field) {
    switch (field) {
        case Field::Length: return Usual{2000, 12000};
        case Field::Width: return Usual{1000, 3000};
        case Field::Wheelbase: return Usual{1500, 7000};
        case Field::TurningRadius:
        case Field::TurningCircle: return kUsualRadius;  // the radius, halved from a circle
        case Field::Gap: return Usual{2000, 30000};
        case Field::SafetyDistance: break;
    }
    // A safety distance has no range here; unitSlip judges it by its own limit before asking for
    // one.
    return std::nullopt;
}
constexpr double kLargestSafetyDistanceInMetres = 5;
constexpr double kBeyondAnyCar = 1e8;

// The car's fields in the page's order with the values computed with.
std::array<std::pair<Field, double>, 5> carFields(const calc::ParkingInputs& in, wording::Turning turning) {
    // R is a radius under either field name, already halved for a circle. hintsFor matches this
    // list to the typed texts by index, so its order must stay that of Texts.
    return {{{Field::Length, in.L},
             {Field::Width, in.B},
             {Field::Wheelbase, in.la},
             {wording::turningField(turning), in.R},
             {Field::SafetyDistance, in.d}}};
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything.
std::vector<Field> fieldsWhere(const calc::ParkingInputs& inputs, wording::Turning turning,
                               bool (*test)(Field, double)) {
    std::vector<Field> found;
    for (const auto& [field, value] : carFields(inputs, turning)) {
        if (test(field, value)) found.push_back(field);
    }
    return found;
}

bool contains(const std::vector<Field>& fields, Field field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

}  // namespace

std::optional<Hint> unitSlip(Field field, double value) {
    if (field == Field::SafetyDistance) {
        // Both bounds are exclusive: 0.3 is taken for metres, while 0 and 5 are not.
        return value > 0 && value < kLargestSafetyDistanceInMetres ? std::optional(Hint::Metres) : std::nullopt;
    }
    const std::optional<Usual> usual = usualOf(field);
    // Only a positive value below the range can be a slip; zero, negatives and NaN fail the
    // comparison and end here.
    if (!usual || !(value > 0 && value < usual->low)) return std::nullopt;
    const auto within = [&](double scaled) { return scaled >= usual->low && scaled <= usual->high; };
    // For a length, 4.5 becomes 4500 and counts as metres; 450 fails here but becomes 4500 in the
    // next test and counts as centimetres; 1500 becomes 15000, above 12000, and matches neither.
    // No range spans a factor of 100, so no value passes both tests.
    if (within(value * 1000)) return Hint::Metres;
    if (within(value * 10)) return Hint::Centimetres;
    return std::nullopt;
}

bool carUnitsSlipped(const calc::ParkingInputs& inputs, wording::Turning turning) {
    return !fieldsWhere(inputs, turning, [](Field field, double value) { return unitSlip(field, value).has_value(); })
                .empty();
}

std::vector<Field> negativeFields(const calc::ParkingInputs& inputs, wording::Turning turning) {
    return fieldsWhere(inputs, turning, [](Field, double value) { return value < 0; });
}

std::vector<Field> outsizedFields(const calc::ParkingInputs& inputs, wording::Turning turning) {
    // Exactly 1e8 is still accepted; an infinity of either sign is listed, a NaN is not.
    return fieldsWhere(inputs, turning, [](Field, double value) { return std::abs(value) > kBeyondAnyCar; });
}

std::vector<FoundHint> hintsFor(const calc::ParkingInputs& inputs, const Texts& texts, std::optional<double> gap,
                                std::string_view gapText, std::string_view separator, wording::Turning turning) {
    std::vector<Field> metres, centimetres;
    const auto sortSlip = [&](Field field, double value) {
        const std::optional<Hint> slip = unitSlip(field, value);
        if (slip) (*slip == Hint::Metres ? metres : centimetres).push_back(field);
    };
    for (const auto& [field, value] : carFields(inputs, turning)) sortSlip(field, value);
    // A slip of units explains any proportions of the car: swapped fields are suspected only without one.
    const bool unitsSlipped = !metres.empty() || !centimetres.empty();
    // Sorted after unitsSlipped is fixed, so a slip in the gap alone does not hold back the swap
    // hints, and the gap comes last in its list.
    if (gap) sortSlip(Field::Gap, *gap);

    std::vector<FoundHint> hints;
    // The lists are copied rather than moved because grouped still searches them below.
    if (!metres.empty()) hints.push_back({Hint::Metres, metres, {}});
    if (!centimetres.empty()) hints.push_back({Hint::Centimetres, centimetres, {}});
    // Without the test on L, a zero or negative length would make an ordinary wheelbase look
    // swapped with it.
    if (!unitsSlipped && inputs.L > 0 && inputs.la >= inputs.L) hints.push_back({Hint::WheelbaseNotShorter, {}, {}});
    if (!unitsSlipped && inputs.L > 0 && inputs.B >= inputs.L) hints.push_back({Hint::WidthNotSmaller, {}, {}});
    if (std::vector<Field> negative = negativeFields(inputs, turning); !negative.empty()) {
        hints.push_back({Hint::Negative, std::move(negative), {}});
    }
    if (turning == wording::Turning::Radius && inputs.R > kUsualRadius.high) {
        hints.push_back({Hint::CircleAsRadius, {}, {}});
    }
    // R is halved by now, so 2 * R is the number typed. A typed 5500 gives R = 2750, too small for
    // a radius, while 5500 itself is a usual one, so the hint is given.
    if (turning == wording::Turning::Circle && inputs.R < kUsualRadius.low && 2 * inputs.R >= kUsualRadius.low) {
        hints.push_back({Hint::RadiusAsCircle, {}, {}});
    }
    const auto grouped = [&](Field field, std::string_view typed) {
        if (contains(metres, field) || contains(centimetres, field) || !looksGrouped(typed, separator)) return;
        hints.push_back({Hint::Grouping, {field}, std::string(typed)});
    };
    const auto car = carFields(inputs, turning);
    for (std::size_t i = 0; i < car.size(); ++i) grouped(car[i].first, texts[i]);
    if (gap) grouped(Field::Gap, gapText);
    return hints;
}

}  // namespace answer
