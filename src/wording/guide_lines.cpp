/*
 * Rebuilds the guide as a list of strings from figures already computed, using the line builders
 * of the guide's header. The path selects a sequence of sentences, and guideLines walks it,
 * putting a blank line between neighbours. A figure is demanded only when its line is reached, so
 * a run that stopped early can still be shown up to that point.
 */
#include <array>
#include <span>
#include <stdexcept>

#include "wording/guide.h"

namespace wording {

namespace {

// The guide's sentences, each line of a path one of them, blank lines between.
enum class Sentence { ImpossibleCar, MinimumSpace, StartingPosition, Turning, CounterSteer };

// The arrays are static, so the returned span stays valid after the call.
std::span<const Sentence> sentencesOf(Path path) {
    static constexpr std::array kImpossible{Sentence::ImpossibleCar};
    static constexpr std::array kHalfWidth{Sentence::ImpossibleCar, Sentence::Turning, Sentence::CounterSteer};
    static constexpr std::array kNormal{Sentence::MinimumSpace, Sentence::StartingPosition, Sentence::Turning,
                                        Sentence::CounterSteer};
    switch (path) {
        case Path::ImpossibleCar: return kImpossible;
        case Path::HalfWidthBeyondRadius: return kHalfWidth;
        case Path::Normal: break;
    }
    return kNormal;
}

// Turns a missing figure into an exception instead of the undefined behaviour of reading an empty
// optional. The reference points into the caller's figures.
template <class T>
T need(const std::optional<T>& figure) {
    if (!figure) throw std::invalid_argument("a line of the guide lacks its figure");
    return *figure;
}

// The builders with a figure return a Line that holds its text in itself and dies with the
// expression, so the text is copied into a string at once.
std::string line(Sentence sentence, const GuideFigures& f, Language language, Kerb kerb) {
    switch (sentence) {
        case Sentence::ImpossibleCar: return std::string(impossibleCar(language));
        case Sentence::MinimumSpace: return std::string(minimumSpace(need(f.minimumSpace), language));
        case Sentence::StartingPosition:
            return std::string(startingPosition(need(f.startOffset), need(f.side), language, kerb));
        case Sentence::Turning: return std::string(turning(need(f.turningDegrees), language));
        case Sentence::CounterSteer: break;
    }
    return std::string(counterSteer(language));
}

}  // namespace

std::vector<std::string> guideLines(const GuideFigures& figures, std::size_t count, Language language, Kerb kerb) {
    const std::span<const Sentence> sentences = sentencesOf(figures.path);
    // n sentences have n - 1 blank lines between them, which makes 1, 5 or 7 lines for the three
    // paths. No path is empty, so the subtraction cannot wrap below zero.
    if (count > 2 * sentences.size() - 1) throw std::invalid_argument("more lines than the guide's path has");
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Even indices hold sentences, odd ones blanks: a count of 3 on the normal path gives the
        // space, a blank and the starting position, and never asks for turningDegrees.
        lines.push_back(i % 2 == 0 ? line(sentences[i / 2], figures, language, kerb) : std::string());
    }
    return lines;
}

}  // namespace wording
