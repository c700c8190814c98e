/*
 * Turns the five texts of a record into the guide's lines and the figures behind them. answer()
 * resets the caller's Run, then computeInstructions reads the texts, stores the reported figures
 * as they are formed and emits the lines. A Failed on the way ends the run but keeps what was
 * already stored and emitted, so failure must be looked at before the rest is taken as complete.
 */
#pragma once

// The parking guide's formulas in the host's unit, left to right as the guide writes
// them, with what a batch reports of a run: its lines and its working.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "plain_arith.h"
#include "plain_number.h"

namespace plain {

// ImpossibleCar is R < la; HalfWidthBeyondRadius is B / 2 > R with the first test passed. Both
// emit the same error line, but only the second goes on to the turning angle.
enum class Path { ImpossibleCar, HalfWidthBeyondRadius, Normal };

// What a run computed before it ended.
template <class U>
struct Working {
    std::optional<Kind> failure;
    std::string_view badText;  // the text of a ConvertError
    std::optional<double> rm, Lmin, alpha;
    std::optional<typename U::Real> X, XNarrowed, F, alphaDegrees;
    std::optional<Path> path;
    std::optional<std::int32_t> minimumSpace, startOffset, turningDegrees;
    std::optional<bool> ahead;
};

template <class U>
struct Run : Working<U> {
    // Kept from run to run, with their room.
    std::array<std::string, 7> lines;
    // Lines from lineCount on are left over from earlier runs. Normal fills all 7,
    // HalfWidthBeyondRadius 5 and ImpossibleCar 1, so one more emit needs a larger array.
    std::size_t lineCount = 0;

    void emit(std::string_view line) { lines[lineCount++].assign(line); }
    void clear() {
        static_cast<Working<U>&>(*this) = {};
        lineCount = 0;
    }
};

inline constexpr std::string_view kImpossibleCar = "Fehler! Die Eingaben können keinem Auto entsprechen.";
inline constexpr std::string_view kCounterSteer =
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder "
    "parallel zur Straße steht!";

template <class U, class... Figures>
void emitFormatted(Run<U>& run, const char* format, Figures... figures) {
    char line[192];
    // size is the length before any truncation, so a format must stay below 192 bytes with its
    // figures filled in.
    const int size = std::snprintf(line, sizeof line, format, figures...);
    run.emit(std::string_view(line, static_cast<std::size_t>(size)));
}

template <class U>
void computeInstructions(const std::array<std::string_view, 5>& texts, std::string_view separator, Run<U>& run) {
    using N = Num<U>;
    // Read in the order L, la, B, R, d, each stored as a double at once.
    const double textL = textToNumber<U>(texts[0], separator).stored();
    // texts holds L, B, la, R, d: when both la and B are unreadable, the failure is la's.
    const double textLa = textToNumber<U>(texts[2], separator).stored();
    const double textB = textToNumber<U>(texts[1], separator).stored();
    const double textR = textToNumber<U>(texts[3], separator).stored();
    const double textD = textToNumber<U>(texts[4], separator).stored();
    const N L = textL, B = textB, la = textLa, R = textR, d = textD;

    // Everything down to alpha precedes the choice of a path, so a failure up to there leaves path
    // empty and no line emitted.
    const N Q = sqrt(R * R - la * la);
    const double rm = ((Q * 2 - B) * 0.5).stored();
    run.rm = rm;
    const N T = la * la - B * B;
    // With L 4000, B 1800, la 3000 and R 5000, Q is 4000, rm 3100 and T 5760000, so Lmin =
    // sqrt(14400000 + 5760000) + 4000 - 3000 = 5489.99, reported as 5489.
    const double Lmin = (sqrt(Q * (2 * B) + T) + L - la).stored();
    run.Lmin = Lmin;
    const N P = sqrt(-(la - R) * (la + R));
    const N numerator = B * B * 2 + B * d + la * la * 4 - R * R * 4 + P * (2 * B) + P * (2 * d);
    const N denominator = B * B + la * la * 4 - R * R * 4;
    const N X = numerator / denominator;
    run.X = X.value();
    const Real6 narrowed = toReal6(X);
    run.XNarrowed = fromReal6<U>(narrowed).value();
    const double alpha = fromReal6<U>(arcCos<U>(narrowed)).stored();
    run.alpha = alpha;

    const auto figure = [](N value) { return truncToInt(toReal6(value)); };
    if (R < la) {
        run.path = Path::ImpossibleCar;
        run.emit(kImpossibleCar);
        return;
    }
    if (B * 0.5 > R) {
        run.path = Path::HalfWidthBeyondRadius;
        run.emit(kImpossibleCar);
    } else {
        run.path = Path::Normal;
        run.minimumSpace = figure(Lmin);
        emitFormatted(run, "Die Parklücke muss mindestens eine Größe von %d mm haben.", *run.minimumSpace);
        run.emit("");
        const N F = sin(N(alpha)) * 2 * rm;
        run.F = F.value();
        const bool ahead = F > N(Lmin);
        run.ahead = ahead;
        // The smaller is taken from the larger, so the side is told by the word alone. The same
        // car with d 200 has F = 4560.70, and 5489.99 - 4560.70 gives "929 mm hinter"; equal
        // values give 0 mm "hinter".
        run.startOffset = figure(ahead ? F - Lmin : N(Lmin) - F);
        emitFormatted(run, "Fahren Sie so lange gerade, sodass Ihr Heck um %d mm %s dem Heck des Fahrzeugs rechts von Ihnen steht.",
                      *run.startOffset, ahead ? "vor" : "hinter");
    }
    run.emit("");
    const N degreesPerRadian = static_cast<typename U::Real>(0xE52EE0D31E0FBDC3p-58L);
    const N alphaDegrees = degreesPerRadian * alpha;
    run.alphaDegrees = alphaDegrees.value();
    run.turningDegrees = figure(alphaDegrees);
    emitFormatted(run, "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um %d Grad gedreht hat.",
                  *run.turningDegrees);
    run.emit("");
    run.emit(kCounterSteer);
}

// A run of the five texts from a clean slate; a failure ends it where it arose.
template <class U>
void answer(const std::array<std::string_view, 5>& texts, std::string_view separator, Run<U>& run) {
    run.clear();
    U::clearFlags();
    try {
        computeInstructions(texts, separator, run);
    } catch (const Failed& failed) {
        run.failure = failed.kind;
        run.badText = failed.text;
    }
}

}  // namespace plain
