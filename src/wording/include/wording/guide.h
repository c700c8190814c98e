#pragma once

// The guide's lines, in German and English, for either side of the road. The core
// emits them one by one as it computes their figures, so they are built here in place
// and inline, from the header alone: a heap string apiece, or a call into a library,
// would cost a batch more than some figures' arithmetic.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wording/facts.h"
#include "wording/numbers.h"

namespace wording {

// A line with a figure, built in place.
class Line {
public:
    // Room for the fixed words of any line, a figure and its two short words (side and
    // kerb): see fits.
    static constexpr std::size_t kRoom = 160;
    static constexpr bool fits(std::initializer_list<std::string_view> fixedWords) {
        std::size_t size = Figure::kMost + kShortWords;
        for (const std::string_view word : fixedWords) size += word.size();
        return size <= kRoom;
    }

    // The pieces must fit: each line's words are checked by fits where it is written.
    Line(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) {
            piece.copy(text_ + size_, piece.size());
            size_ += piece.size();
        }
    }
    operator std::string_view() const { return {text_, size_}; }  // NOLINT(google-explicit-constructor)

private:
    static constexpr std::size_t kShortWords = 16;  // sideWord and kerbWord: "ahead of", "rechts" at most
    char text_[kRoom];
    std::size_t size_ = 0;
};

// The words that place one's rear against the parked car's ("vor", "ahead of") and
// name the side that car is on ("rechts", "right").
inline std::string_view sideWord(Side side, Language language) {
    if (language == Language::English) return side == Side::Ahead ? "ahead of" : "behind";
    return side == Side::Ahead ? "vor" : "hinter";
}
inline std::string_view kerbWord(Kerb kerb, Language language) {
    if (language == Language::English) return kerb == Kerb::Left ? "left" : "right";
    return kerb == Kerb::Left ? "links" : "rechts";
}

inline std::string_view impossibleCar(Language language) {
    return language == Language::English ? "Error! No car can have these dimensions."
                                         : "Fehler! Die Eingaben können keinem Auto entsprechen.";
}

inline Line minimumSpace(std::int32_t mm, Language language) {
    if (language == Language::English) {
        constexpr std::string_view before = "The space must be at least ", after = " mm long.";
        static_assert(Line::fits({before, after}));
        return {before, Figure(mm), after};
    }
    constexpr std::string_view before = "Die Parklücke muss mindestens eine Größe von ", after = " mm haben.";
    static_assert(Line::fits({before, after}));
    return {before, Figure(mm), after};
}

inline Line startingPosition(std::int32_t mm, Side side, Language language, Kerb kerb) {
    const std::string_view where = sideWord(side, language), beside = kerbWord(kerb, language);
    if (language == Language::English) {
        constexpr std::string_view before = "Drive straight on until your rear is ", between = " mm ",
                                   car = " the rear of the car on your ", after = ".";
        static_assert(Line::fits({before, between, car, after}));
        return {before, Figure(mm), between, where, car, beside, after};
    }
    constexpr std::string_view before = "Fahren Sie so lange gerade, sodass Ihr Heck um ", between = " mm ",
                               car = " dem Heck des Fahrzeugs ", after = " von Ihnen steht.";
    static_assert(Line::fits({before, between, car, after}));
    return {before, Figure(mm), between, where, car, beside, after};
}

inline Line turning(std::int32_t degrees, Language language) {
    if (language == Language::English) {
        constexpr std::string_view before =
            "Turn the steering wheel as far as it goes and reverse until your car has turned by ",
                                   after = " degrees.";
        static_assert(Line::fits({before, after}));
        return {before, Figure(degrees), after};
    }
    constexpr std::string_view before =
        "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um ",
                               after = " Grad gedreht hat.";
    static_assert(Line::fits({before, after}));
    return {before, Figure(degrees), after};
}

inline std::string_view counterSteer(Language language) {
    return language == Language::English
               ? "Turn the steering wheel as far as it goes the other way and keep going until your car is parallel "
                 "to the road again."
               : "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto "
                 "wieder parallel zur Straße steht!";
}

// The figures of a run, each there once the run computed it.
struct GuideFigures {
    Path path;
    std::optional<std::int32_t> minimumSpace;  // mm
    std::optional<std::int32_t> startOffset;   // mm
    std::optional<Side> side;
    std::optional<std::int32_t> turningDegrees;
};

// The first count lines of the guide a run with these figures emits, blank lines
// included, in the language for the kerb: the core's own lines in German for the
// right. Throws std::invalid_argument when count is beyond the path's lines or a line
// within them lacks its figure.
std::vector<std::string> guideLines(const GuideFigures& figures, std::size_t count, Language language, Kerb kerb);

}  // namespace wording
