/*
 * Turns figures that are already worked out into finished sentences, English when asked for and
 * German otherwise. The functions keep no state and can be called in any order; they choose among
 * fixed wordings, put the numbers in as digits and hand the pieces to joined. The gap has the most
 * cases: its verdict picks the sentence, and small helpers supply the stopping place and the
 * clause about parking in one move. Sentences that mention the car in front take its name from one
 * helper, so that it reads alike throughout.
 */
#include "wording/notes.h"

#include <string_view>

#include "composing.h"
#include "wording/guide.h"
#include "wording/numbers.h"

namespace wording {

namespace {

// Digits alone, without the unit: the sentences carry "mm" themselves, so the words around a
// number can differ by language. A negative value keeps its minus sign, which is why stopLine
// removes it first.
std::string mm(std::int64_t value) { return std::to_string(value); }

// The front car as the guide names it: "des Fahrzeugs rechts von Ihnen", "the car on your right".
std::string frontCar(Language language, Kerb kerb, bool genitive) {
    // genitive matters in German only: "des Fahrzeugs" follows "dem Heck", while "das Fahrzeug"
    // follows "an" or is what the car grazes. English has one form and ignores it.
    const std::string_view beside = kerbWord(kerb, language);
    if (language == Language::English) return joined({"the car on your ", beside});
    return joined({genitive ? "des Fahrzeugs " : "das Fahrzeug ", beside, " von Ihnen"});
}

// The sign of the offset becomes a word and its size the number: -853 is told as 853 mm with the
// word for behind, 120 as 120 mm with the word for ahead. The margins are printed as they come,
// without a check that they are positive.
std::string stopLine(const Stop& stop, Language language, Kerb kerb) {
    // An offset of 0 counts as ahead, so it still gets a word and reads as 0 mm.
    const Side side = stop.offset < 0 ? Side::Behind : Side::Ahead;
    const std::string offset = mm(stop.offset < 0 ? -stop.offset : stop.offset);
    const std::string front = mm(stop.frontMargin), rear = mm(stop.rearMargin);
    const std::string_view where = sideWord(side, language);
    if (language == Language::English) {
        // Equal margins are told once for both ends: 145 and 145 give "145 mm remain in front and
        // behind", whereas 145 and 144 are named one by one.
        const std::string left = stop.frontMargin == stop.rearMargin
                                     ? joined({front, " mm remain in front and behind."})
                                     : joined({front, " mm remain in front, ", rear, " mm behind."});
        return joined({"Fits in one move: stop with your rear ", offset, " mm ", where, " the rear of ",
                       frontCar(language, kerb, false), " – ", left});
    }
    // The German halves begin in lower case, like the English ones, because they follow the dash
    // in the same sentence.
    const std::string left = stop.frontMargin == stop.rearMargin
                                 ? joined({"vorne und hinten bleiben je ", front, " mm."})
                                 : joined({"vorne bleiben ", front, " mm, hinten ", rear, " mm."});
    return joined({"Passt in einem Zug: Halten Sie mit Ihrem Heck ", offset, " mm ", where, " dem Heck ",
                   frontCar(language, kerb, true), " – ", left});
}

// Beside several moves or none: from what length one move does, exactly, and the
// guide's figure cut from it.
std::string oneMoveFrom(const GapFigures& gap, Language language) {
    // With minimumInTenths 62109 and printedMinimum 6210 the clause names "6210,9" in German,
    // "6210.9" in English, and 6210 as the guide's figure. Both come from the caller; neither is
    // derived from the other here. The result has no capital and no full stop, since gapLine sets
    // it inside its own sentences.
    const std::string exact = inTenths(gap.minimumInTenths, language), printed = mm(gap.printedMinimum);
    if (language == Language::English) {
        return joined({"in one move from ", exact, " mm (the guide gives ", printed, " mm, rounded down)"});
    }
    return joined({"in einem Zug ab ", exact, " mm (die Anleitung nennt abgerundet ", printed, " mm)"});
}

}  // namespace

// The verdict decides which figures are read: stop with OneMove, moves with Moves, gapForMoves
// with TooTight. The two minimums are read with Moves and TooTight, so a caller must fill them for
// both. Impossible needs no figures at all.
std::string gapLine(const GapFigures& gap, Language language, Kerb kerb) {
    const bool english = language == Language::English;
    switch (gap.verdict) {
        case GapVerdict::OneMove:
            // An empty stop is a proper case, a gap long enough for one move but without a
            // stopping point that clears both cars, so it must be tested before it is
            // dereferenced.
            if (gap.stop) return stopLine(*gap.stop, language, kerb);
            return english ? "The gap is long enough for one move, but from no stopping point does your car get in "
                             "without touching a parked car."
                           : "Die Lücke reicht für einen Zug, doch von keinem Haltepunkt aus kommt Ihr Auto hinein, "
                             "ohne ein parkendes Fahrzeug zu berühren.";
        case GapVerdict::Moves: {
            const std::string moves = std::to_string(gap.moves);
            if (english) {
                return joined({"Fits in ", moves, " moves, forward and back; it fits ", oneMoveFrom(gap, language), "."});
            }
            return joined({"Passt in ", moves, " Zügen, vor und zurück; es passt ", oneMoveFrom(gap, language), "."});
        }
        case GapVerdict::TooTight: {
            // Index 2 holds the gap for 5 moves and index 1 the one for 3. Index 0, for one move,
            // is not used: oneMoveFrom tells that length more finely, in tenths. The sentence goes
            // from the shortest requirement to the longest.
            const std::string five = mm(gap.gapForMoves[2]), three = mm(gap.gapForMoves[1]);
            if (english) {
                return joined({"Too short, even in several moves: it fits in 5 moves from ", five, " mm, in 3 from ",
                               three, " mm, ", oneMoveFrom(gap, language), "."});
            }
            return joined({"Zu kurz, auch in mehreren Zügen: Es passt in 5 Zügen ab ", five, " mm, in 3 Zügen ab ",
                           three, " mm, ", oneMoveFrom(gap, language), "."});
        }
        // Leaves the switch for the return below it, which also means that the function returns a
        // sentence on every path.
        case GapVerdict::Impossible: break;
    }
    return english ? "Too short: the gap is no longer than your car." : "Zu kurz: Die Lücke ist nicht länger als Ihr Auto.";
}

std::string firstArcWarning(std::optional<std::int64_t> minimumSafeDistance, Language language, Kerb kerb) {
    if (language == Language::English) {
        // The test asks whether there is a distance, not whether it is above zero: a minimum of 0
        // would be told as 0 mm, and only an empty optional gives the sentence that no distance
        // helps.
        const std::string needed = minimumSafeDistance
                                       ? joined({"it takes a safety distance of at least ", mm(*minimumSafeDistance), " mm."})
                                       : std::string("no safety distance clears it within a quarter turn.");
        return joined({"Caution: reversing at full lock, your car comes down on ", frontCar(language, kerb, false),
                       "; ", needed});
    }
    // Both endings begin in lower case, as they follow the semicolon of the warning.
    const std::string needed =
        minimumSafeDistance ? joined({"es braucht einen Sicherheitsabstand von mindestens ", mm(*minimumSafeDistance), " mm."})
                            : std::string("kein Sicherheitsabstand unter einer Vierteldrehung reicht dafür.");
    return joined({"Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an ", frontCar(language, kerb, false),
                   "; ", needed});
}

std::string laneWidthLine(std::int64_t laneWidth, Language language) {
    if (language == Language::English) {
        return joined({"Beside the parked cars the manoeuvre needs ", mm(laneWidth), " mm of road width."});
    }
    return joined({"Neben den parkenden Fahrzeugen braucht das Einparken ", mm(laneWidth), " mm Fahrbahnbreite."});
}

// There is no case for 0, which would read "up to 0 mm beyond the kerb"; whether the line is worth
// showing is for the caller to decide.
std::string overKerbLine(std::int64_t rearOverKerb, Language language) {
    if (language == Language::English) {
        return joined({"Your car reaches up to ", mm(rearOverKerb),
                       " mm beyond the kerb while parking: mind posts, walls and high kerbs."});
    }
    return joined({"Ihr Auto ragt beim Einparken bis zu ", mm(rearOverKerb),
                   " mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe Bordsteine."});
}

// An angle of 452 tenths with 45 printed degrees gives "45,2" beside "45" in German. The two are
// not compared, so the line is also written when they agree, as in "45,0" and "45".
std::string exactAngleLine(std::int32_t angleInTenths, std::int32_t printedDegrees, Language language) {
    const std::string exact = inTenths(angleInTenths, language);
    if (language == Language::English) {
        // The temporary Figure owns the digits that joined reads through a view. It lives until
        // the end of the full expression, by which time the result is built.
        return joined({"Exactly the angle is ", exact, " degrees; the guide gives ", Figure(printedDegrees), "."});
    }
    return joined({"Genau sind es ", exact, " Grad; die Anleitung nennt ", Figure(printedDegrees), "."});
}

// The first half, where the car ends, is told in both cases; the overlap decides whether a second
// half follows. The overlap is then used twice, as the depth of the contact and as the distance to
// stop further back: 12 gives "by 12 mm" and "stop 12 mm further back".
std::string asPrintedLine(std::int32_t printedDegrees, std::int64_t kerbDistance, std::int64_t frontOverlap,
                          Language language, Kerb kerb) {
    const Figure degrees(printedDegrees);
    const std::string kerbGap = mm(kerbDistance), overlap = mm(frontOverlap);
    if (language == Language::English) {
        const std::string start = joined({"Turning exactly ", degrees, " degrees, you end ", kerbGap, " mm from the kerb"});
        // Exactly 0 means clear and ends the sentence here. The text expects an overlap of 0 or
        // more, as any other value is told as a contact.
        if (frontOverlap == 0) return joined({start, "."});
        return joined({start, " and touch ", frontCar(language, kerb, false), " by ", overlap,
                       " mm while counter-steering: stop ", overlap, " mm further back than the guide says."});
    }
    const std::string start = joined({"Wer genau ", degrees, " Grad dreht, steht am Ende ", kerbGap, " mm vom Bordstein entfernt"});
    if (frontOverlap == 0) return joined({start, "."});
    return joined({start, " und streift beim Gegenlenken ", frontCar(language, kerb, false), " um ", overlap,
                   " mm: Halten Sie dafür ", overlap, " mm weiter hinten, als die Anleitung sagt."});
}

std::string beyondQuarterTurnLine(std::int32_t angleInTenths, Language language) {
    const std::string exact = inTenths(angleInTenths, language);
    if (language == Language::English) {
        return joined({"Caution: your car would have to turn by ", exact,
                       " degrees, more than 90: no car turns that far in one move."});
    }
    return joined({"Achtung: Ihr Auto müsste sich um ", exact,
                   " Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug."});
}

std::string noFiguresLine(Language language) {
    return language == Language::English ? "These dimensions give no figures for the manoeuvre or the gap."
                                         : "Für diese Maße gibt es keine Zahlen zum Einparken und zur Lücke.";
}

std::string steeringLine(const std::array<Steering, 3>& phases, Language language) {
    const bool english = language == Language::English;
    // Returns views of string literals, which outlive the call, so they can go straight into
    // joined.
    const auto said = [&](Steering steering) -> std::string_view {
        switch (steering) {
            case Steering::Right: return english ? "fully to the right" : "ganz nach rechts";
            case Steering::Left: return english ? "fully to the left" : "ganz nach links";
            // Straight shares the return below the switch, which gives the lambda a value on every
            // path.
            case Steering::Straight: break;
        }
        return english ? "straight" : "geradeaus";
    };
    // The order of the array is the order of the sentence: Straight, Right, Left gives "Lenkrad:
    // geradeaus, dann ganz nach rechts, dann ganz nach links."
    return joined({english ? "Steering wheel: " : "Lenkrad: ", said(phases[0]), english ? ", then " : ", dann ",
                   said(phases[1]), english ? ", then " : ", dann ", said(phases[2]), "."});
}

}  // namespace wording
