/*
 * Writes the words of the drawing in German or English: labels, their shorter forms, the keys to
 * the path and the captions of the three phases. The DrawingWords methods choose their wording by
 * the object's language and, where a car is placed beside the driver, by its kerb side; they
 * change nothing, so they can be called in any order. phaseCaptions stands apart from the class
 * and takes language and kerb as arguments. Sentences with figures are put together by joined.
 */
#include "wording/drawing.h"

#include "composing.h"
#include "wording/guide.h"
#include "wording/numbers.h"
#include "wording/steps.h"

namespace wording {

std::string DrawingWords::title() const { return english() ? "Reversing into the space" : "Rückwärts einparken"; }

std::string DrawingWords::description(std::int32_t minimumSpace) const {
    // joined copies its pieces into a new string within this statement, so temporaries such as
    // Figure may be passed as views.
    return joined({english() ? "Parking: a space of at least " : "Einparken: Parklücke mindestens ",
                   Figure(minimumSpace), " mm"});
}

std::string DrawingWords::frontCar() const {
    const std::string_view beside = kerbWord(kerb_, language_);
    // The side comes last in English but inside the phrase in German, so each language needs its
    // own list of pieces. The phrase has no article, because frontCarContact puts it after "on
    // the" or "an das".
    return english() ? joined({"car on your ", beside}) : joined({"Fahrzeug ", beside, " von Ihnen"});
}

std::string DrawingWords::rearCar() const { return english() ? "car behind the space" : "Fahrzeug hinter der Lücke"; }

std::string DrawingWords::ownCar() const { return english() ? "your car" : "Ihr Auto"; }

std::string DrawingWords::kerb() const { return english() ? "kerb" : "Bordstein"; }

std::string DrawingWords::space(std::int32_t minimumSpace) const {
    return joined({english() ? "space at least " : "Parklücke mindestens ", Figure(minimumSpace), " mm"});
}

// On its own on the dimension line, with no car after it: "ahead", not "ahead of".
std::string DrawingWords::offset(std::int32_t startOffset, Side side) const {
    const std::string_view where = english() && side == Side::Ahead ? "ahead" : sideWord(side, language_);
    return joined({Figure(startOffset), " mm ", where});
}

std::string DrawingWords::angle(std::int32_t turningDegrees) const { return joined({Figure(turningDegrees), "°"}); }

std::string DrawingWords::gap(double d) const {
    // The distance is a double, so it goes through decimalNumber with the language, unlike the
    // whole figures in the other labels.
    return joined({english() ? "distance " : "Abstand ", decimalNumber(d, language_), " mm"});
}

std::string DrawingWords::shortFrontCar() const { return english() ? "car in front" : "Fahrzeug vorn"; }

// Names no side of the road, so the short labels for both cars stay the same whichever side the
// kerb is on.
std::string DrawingWords::shortRearCar() const { return english() ? "car behind" : "Fahrzeug hinten"; }

std::string DrawingWords::shortGap(double d) const { return joined({decimalNumber(d, language_), " mm"}); }

std::string DrawingWords::metres(double value) const { return joined({decimalNumber(value, language_), " m"}); }

// Step 1 fills the first string; steps 2 and 3 share the second. phaseCaptions tells the same
// three steps from the same figures, so a change of meaning here belongs there too.
std::array<std::string, 2> DrawingWords::steps(std::int32_t startOffset, Side side, std::int32_t turningDegrees) const {
    const std::string_view where = sideWord(side, language_), beside = kerbWord(kerb_, language_);
    if (english()) {
        // The side word runs straight into "the rear of", so here it must bring its own
        // preposition, where offset shows the bare "ahead".
        return {joined({"1 start: your rear ", Figure(startOffset), " mm ", where, " the rear of the car on your ",
                        beside}),
                joined({"2 counter-steer once turned by ", Figure(turningDegrees), "°  ·  3 parallel in the space"})};
    }
    return {joined({"1 Start: Ihr Heck ", Figure(startOffset), " mm ", where, " dem Heck des Fahrzeugs ", beside,
                    " von Ihnen"}),
            joined({"2 nach ", Figure(turningDegrees), "° gegenlenken  ·  3 parallel in der Lücke"})};
}

// Names the colour in words, so the text holds only while the path is drawn in red.
std::string DrawingWords::pathKey() const {
    return english() ? "red: the path of the middle of the rear axle, arrows in the direction of travel"
                     : "rot: Weg der Hinterachsmitte, Pfeile in Fahrtrichtung";
}

// The content of pathKey in two parts, colour first and arrows second; keep the two methods in
// agreement.
std::array<std::string, 2> DrawingWords::shortPathKey() const {
    if (english()) return {"red: path of the rear axle's middle", "arrows: direction of travel"};
    return {"rot: Weg der Hinterachsmitte", "Pfeile: Fahrtrichtung"};
}

std::string DrawingWords::laneWidth(std::int64_t mm) const {
    // std::to_string writes plain digits without grouping in both languages: 12000 gives "road
    // width 12000 mm".
    return joined({english() ? "road width " : "Fahrbahn ", std::to_string(mm), " mm"});
}

std::string DrawingWords::overKerb(std::int64_t mm) const {
    return joined({std::to_string(mm), english() ? " mm over the kerb" : " mm über Bordstein"});
}

// Says that the car hits the one in front, and adds the safety distance that avoids it only when
// one is given.
std::string DrawingWords::frontCarContact(std::optional<std::int64_t> minimumSafeDistance) const {
    if (english()) {
        // The remedy brings its own leading semicolon and leaves the full stop to the sentence
        // below, so the punctuation is right with or without it. For 450 it reads "; a safety
        // distance of 450 mm clears it".
        const std::string cure = minimumSafeDistance
                                     ? joined({"; a safety distance of ", std::to_string(*minimumSafeDistance), " mm clears it"})
                                     : std::string();
        return joined({"Here your car comes down on the ", frontCar(), " at full lock", cure, "."});
    }
    const std::string cure = minimumSafeDistance
                                 ? joined({"; ab ", std::to_string(*minimumSafeDistance), " mm Sicherheitsabstand nicht mehr"})
                                 : std::string();
    return joined({"Hier stößt Ihr Auto beim vollen Einschlagen an das ", frontCar(), cure, "."});
}

// wheel holds the steering of each phase in driving order, and entry i opens caption i + 1. The
// kerb only chooses the word for where the other car stands, so the caller must pass steering that
// belongs to the same side of the road, or the caption contradicts itself.
std::array<std::string, 3> phaseCaptions(std::int32_t startOffset, Side side, std::int32_t turningDegrees,
                                         const std::array<Steering, 3>& wheel, Language language, Kerb kerb) {
    const std::string_view where = sideWord(side, language), beside = kerbWord(kerb, language);
    if (language == Language::English) {
        return {joined({"1 ", steering(wheel[0], language), ": drive on until your rear is ", Figure(startOffset),
                        " mm ", where, " the rear of the car on your ", beside}),
                joined({"2 ", steering(wheel[1], language), ": reverse until your car has turned by ",
                        Figure(turningDegrees), " degrees"}),
                joined({"3 ", steering(wheel[2], language), ": reverse until your car is parallel to the road"})};
    }
    // German closes the clause with its verb, so "steht" follows the side word and "gedreht hat"
    // the angle; the pieces do not match the English ones one for one.
    return {joined({"1 ", steering(wheel[0], language), ": fahren, bis Ihr Heck ", Figure(startOffset), " mm ", where,
                    " dem Heck des Fahrzeugs ", beside, " von Ihnen steht"}),
            joined({"2 ", steering(wheel[1], language), ": zurücksetzen, bis sich Ihr Auto um ", Figure(turningDegrees),
                    " Grad gedreht hat"}),
            joined({"3 ", steering(wheel[2], language), ": zurücksetzen, bis Ihr Auto parallel zur Straße steht"})};
}

}  // namespace wording
