#pragma once

// The German texts the program shows, written out here on their own, not taken from
// src/, so that every test that compares against them checks the program's texts.

#include <string>
#include <vector>

namespace expected {

using Lines = std::vector<std::string>;

// The lines of the guide.
inline const std::string kImpossibleCar = "Fehler! Die Eingaben können keinem Auto entsprechen.";
inline const std::string kCounterSteer =
    "Schlagen Sie so weit als möglich in die Gegenrichtung ein und fahren Sie so lange, bis Ihr Auto wieder "
    "parallel zur Straße steht!";
inline std::string minimumSpace(const std::string& mm) {
    return "Die Parklücke muss mindestens eine Größe von " + mm + " mm haben.";
}
// where is "vor" or "hinter".
inline std::string startingPosition(const std::string& mm, const std::string& where) {
    return "Fahren Sie so lange gerade, sodass Ihr Heck um " + mm + " mm " + where +
           " dem Heck des Fahrzeugs rechts von Ihnen steht.";
}
inline std::string turning(const std::string& degrees) {
    return "Schlagen Sie so weit als möglich ein und fahren Sie so weit zurück, dass sich ihr Wagen um " + degrees +
           " Grad gedreht hat.";
}

// The seven lines of a whole guide.
inline Lines guide(const std::string& space, const std::string& where, const std::string& offset,
                   const std::string& degrees) {
    return {minimumSpace(space), "", startingPosition(offset, where), "", turning(degrees), "", kCounterSteer};
}
// The lines of the half-width path: the error line, then the turn.
inline Lines halfWidthGuide(const std::string& degrees) { return {kImpossibleCar, "", turning(degrees), "", kCounterSteer}; }

// The typical car 4500, 1800, 2700, 5500, 500 and the wide turn 4000, 1700, 2500,
// 6500, 800, which starts ahead.
inline const Lines kTypicalCar = guide("6415", "hinter", "891", "45");
inline const Lines kWideTurn = guide("6374", "vor", "352", "40");
// The first lines of 4500, 1800, 2700, 2e9, 2e9, which fails after them.
inline const Lines kLinesBeforeFailure = {minimumSpace("2685082"), ""};

// Lines as a text, each closed by a line break, as the memo and parkcalc write them.
inline std::string text(const Lines& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    return all;
}

// The failures' messages as the core gives them.
inline const std::string kInvalidOp = "Fehler bei Fließkommaoperation";
inline const std::string kZeroDivide = "Fließkommadivision durch Null";
inline const std::string kOverflow = "Überlauf bei Fließkommaoperation";
inline std::string notANumber(const std::string& text) { return "'" + text + "' ist kein gültiger Fließkommawert"; }

// A message as the error box and parkcalc show it: each of the four ends in a
// letter, so with a final period.
inline std::string shown(const std::string& message) { return message + "."; }

}  // namespace expected
