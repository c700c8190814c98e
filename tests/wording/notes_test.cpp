// The notes after the guide, each written out in full, in both languages and for
// either side of the road where the side shows.

#include "wording/notes.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wording/numbers.h"

namespace wording {
namespace {

constexpr auto kDe = Language::German;
constexpr auto kEn = Language::English;

// One row holds a note and its four expected texts. The unnamed namespace keeps this type apart
// from the Case types of the other test files, which have different members.
struct Case {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits and underscores only.
    const char* name;
    // Holds the call with its figures fixed and leaves language and kerb open. The note is
    // therefore built inside the test, once for each of the four combinations, and not while the
    // table is set up.
    std::function<std::string(Language, Kerb)> note;
    std::string germanRight;
    std::string englishRight;
    // Leave these empty only where the left-hand text equals the right-hand one: the test then
    // compares against the right-hand text, so a note that does change with the kerb fails instead
    // of passing unnoticed.
    std::string germanLeft;  // these two empty: the same as on the right
    std::string englishLeft;
};

// The figures behind every gap note below. The list holds whole millimetres for one, three and
// five moves: 5334 shows up as the limit for 3 moves and 5013 as that for 5. The limit for one
// move is printed from 62109, which is in tenths and reads 6210.9, and 6210 is the guide's figure,
// rounded down. The first entry, 6211, appears in no expected text.
const GapFigures kSeveral{GapVerdict::Moves, 3, {6211, 5334, 5013}, 62109, 6210, std::nullopt};
// Copies the figures above and changes only verdict and stop, so the rows differ in nothing else.
// Without a second argument the stop is empty, which for a one-move verdict selects the sentence
// saying that no stopping point works.
GapFigures verdictOf(GapVerdict verdict, std::optional<Stop> stop = std::nullopt) {
    GapFigures gap = kSeveral;
    gap.verdict = verdict;
    gap.stop = stop;
    return gap;
}

// In a Stop the first number is the offset from the other car's rear, then come the room in front
// and behind. The sign picks the word: -853 reads 853 mm behind, 352 reads ahead, and 0 counts as
// ahead. Equal rooms such as 290 and 290 merge into one phrase, while 145 and 144 are named
// separately. Angles given in tenths print with a decimal, so 459 reads 45.9 and 988 reads 98.8.
// Rows that ignore their kerb argument compare the same text twice.
const std::vector<Case> kCases{
    {"one_move_behind", [](Language l, Kerb k) { return gapLine(verdictOf(GapVerdict::OneMove, Stop{-853, 145, 144}), l, k); },
     "Passt in einem Zug: Halten Sie mit Ihrem Heck 853 mm hinter dem Heck des Fahrzeugs rechts von Ihnen – vorne "
     "bleiben 145 mm, hinten 144 mm.",
     "Fits in one move: stop with your rear 853 mm behind the rear of the car on your right – 145 mm remain in "
     "front, 144 mm behind.",
     "Passt in einem Zug: Halten Sie mit Ihrem Heck 853 mm hinter dem Heck des Fahrzeugs links von Ihnen – vorne "
     "bleiben 145 mm, hinten 144 mm.",
     "Fits in one move: stop with your rear 853 mm behind the rear of the car on your left – 145 mm remain in "
     "front, 144 mm behind."},
    // The side of the road shows in the first case of each sentence; the cases after it hold it on the right.
    {"one_move_ahead_even", [](Language l, Kerb) { return gapLine(verdictOf(GapVerdict::OneMove, Stop{352, 290, 290}), l, Kerb::Right); },
     "Passt in einem Zug: Halten Sie mit Ihrem Heck 352 mm vor dem Heck des Fahrzeugs rechts von Ihnen – vorne und "
     "hinten bleiben je 290 mm.",
     "Fits in one move: stop with your rear 352 mm ahead of the rear of the car on your right – 290 mm remain in "
     "front and behind.",
     "", ""},
    {"one_move_at_the_rear", [](Language l, Kerb) { return gapLine(verdictOf(GapVerdict::OneMove, Stop{0, 1, 0}), l, Kerb::Right); },
     "Passt in einem Zug: Halten Sie mit Ihrem Heck 0 mm vor dem Heck des Fahrzeugs rechts von Ihnen – vorne bleiben "
     "1 mm, hinten 0 mm.",
     "Fits in one move: stop with your rear 0 mm ahead of the rear of the car on your right – 1 mm remain in front, "
     "0 mm behind.",
     "", ""},
    {"one_move_no_stop", [](Language l, Kerb k) { return gapLine(verdictOf(GapVerdict::OneMove), l, k); },
     "Die Lücke reicht für einen Zug, doch von keinem Haltepunkt aus kommt Ihr Auto hinein, ohne ein parkendes "
     "Fahrzeug zu berühren.",
     "The gap is long enough for one move, but from no stopping point does your car get in without touching a parked "
     "car.",
     "", ""},
    {"several_moves", [](Language l, Kerb k) { return gapLine(kSeveral, l, k); },
     "Passt in 3 Zügen, vor und zurück; es passt in einem Zug ab 6210,9 mm (die Anleitung nennt abgerundet 6210 mm).",
     "Fits in 3 moves, forward and back; it fits in one move from 6210.9 mm (the guide gives 6210 mm, rounded down).",
     "", ""},
    {"too_tight", [](Language l, Kerb k) { return gapLine(verdictOf(GapVerdict::TooTight), l, k); },
     "Zu kurz, auch in mehreren Zügen: Es passt in 5 Zügen ab 5013 mm, in 3 Zügen ab 5334 mm, in einem Zug ab 6210,9 "
     "mm (die Anleitung nennt abgerundet 6210 mm).",
     "Too short, even in several moves: it fits in 5 moves from 5013 mm, in 3 from 5334 mm, in one move from 6210.9 mm "
     "(the guide gives 6210 mm, rounded down).",
     "", ""},
    {"impossible", [](Language l, Kerb k) { return gapLine(verdictOf(GapVerdict::Impossible), l, k); },
     "Zu kurz: Die Lücke ist nicht länger als Ihr Auto.", "Too short: the gap is no longer than your car.", "", ""},
    {"first_arc", [](Language l, Kerb k) { return firstArcWarning(350, l, k); },
     "Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug rechts von Ihnen; es braucht "
     "einen Sicherheitsabstand von mindestens 350 mm.",
     "Caution: reversing at full lock, your car comes down on the car on your right; it takes a safety distance of at "
     "least 350 mm.",
     "Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug links von Ihnen; es braucht "
     "einen Sicherheitsabstand von mindestens 350 mm.",
     "Caution: reversing at full lock, your car comes down on the car on your left; it takes a safety distance of at "
     "least 350 mm."},
    {"first_arc_without_a_cure", [](Language l, Kerb) { return firstArcWarning(std::nullopt, l, Kerb::Right); },
     "Achtung: Beim Zurücksetzen mit vollem Einschlag stößt Ihr Auto an das Fahrzeug rechts von Ihnen; kein "
     "Sicherheitsabstand unter einer Vierteldrehung reicht dafür.",
     "Caution: reversing at full lock, your car comes down on the car on your right; no safety distance clears it "
     "within a quarter turn.",
     "", ""},
    {"lane_width", [](Language l, Kerb) { return laneWidthLine(2967, l); },
     "Neben den parkenden Fahrzeugen braucht das Einparken 2967 mm Fahrbahnbreite.",
     "Beside the parked cars the manoeuvre needs 2967 mm of road width.", "", ""},
    {"over_the_kerb", [](Language l, Kerb) { return overKerbLine(278, l); },
     "Ihr Auto ragt beim Einparken bis zu 278 mm über den Bordstein: Achten Sie auf Pfosten, Mauern und hohe "
     "Bordsteine.",
     "Your car reaches up to 278 mm beyond the kerb while parking: mind posts, walls and high kerbs.", "", ""},
    {"exact_angle", [](Language l, Kerb) { return exactAngleLine(459, 45, l); },
     "Genau sind es 45,9 Grad; die Anleitung nennt 45.", "Exactly the angle is 45.9 degrees; the guide gives 45.", "", ""},
    {"as_printed_clear", [](Language l, Kerb k) { return asPrintedLine(45, 18, 0, l, k); },
     "Wer genau 45 Grad dreht, steht am Ende 18 mm vom Bordstein entfernt.",
     "Turning exactly 45 degrees, you end 18 mm from the kerb.", "", ""},
    {"as_printed_touching", [](Language l, Kerb k) { return asPrintedLine(45, 18, 7, l, k); },
     "Wer genau 45 Grad dreht, steht am Ende 18 mm vom Bordstein entfernt und streift beim Gegenlenken das Fahrzeug "
     "rechts von Ihnen um 7 mm: Halten Sie dafür 7 mm weiter hinten, als die Anleitung sagt.",
     "Turning exactly 45 degrees, you end 18 mm from the kerb and touch the car on your right by 7 mm while "
     "counter-steering: stop 7 mm further back than the guide says.",
     "Wer genau 45 Grad dreht, steht am Ende 18 mm vom Bordstein entfernt und streift beim Gegenlenken das Fahrzeug "
     "links von Ihnen um 7 mm: Halten Sie dafür 7 mm weiter hinten, als die Anleitung sagt.",
     "Turning exactly 45 degrees, you end 18 mm from the kerb and touch the car on your left by 7 mm while "
     "counter-steering: stop 7 mm further back than the guide says."},
    {"beyond_a_quarter_turn", [](Language l, Kerb) { return beyondQuarterTurnLine(988, l); },
     "Achtung: Ihr Auto müsste sich um 98,8 Grad drehen, mehr als 90: So weit dreht kein Auto in einem Zug.",
     "Caution: your car would have to turn by 98.8 degrees, more than 90: no car turns that far in one move.", "", ""},
    {"no_figures", [](Language l, Kerb) { return noFiguresLine(l); },
     "Für diese Maße gibt es keine Zahlen zum Einparken und zur Lücke.",
     "These dimensions give no figures for the manoeuvre or the gap.", "", ""},
    {"steering_right",
     [](Language l, Kerb) { return steeringLine({Steering::Straight, Steering::Right, Steering::Left}, l); },
     "Lenkrad: geradeaus, dann ganz nach rechts, dann ganz nach links.",
     "Steering wheel: straight, then fully to the right, then fully to the left.", "", ""},
    {"steering_left",
     [](Language l, Kerb) { return steeringLine({Steering::Straight, Steering::Left, Steering::Right}, l); },
     "Lenkrad: geradeaus, dann ganz nach links, dann ganz nach rechts.",
     "Steering wheel: straight, then fully to the left, then fully to the right.", "", ""},
};

// Has no state of its own; it only gives each test its row of the table.
class Notes : public ::testing::TestWithParam<Case> {};

// Runs once per row and makes four checks. They are expectations, not assertions, so a wrong
// German text does not hide a wrong English one.
TEST_P(Notes, InEachLanguageForEitherSide) {
    const Case& c = GetParam();
    EXPECT_EQ(c.note(kDe, Kerb::Right), c.germanRight);
    EXPECT_EQ(c.note(kEn, Kerb::Right), c.englishRight);
    // An empty left-hand text falls back to the right-hand one, but the note itself is still asked
    // for the left kerb.
    EXPECT_EQ(c.note(kDe, Kerb::Left), c.germanLeft.empty() ? c.germanRight : c.germanLeft);
    EXPECT_EQ(c.note(kEn, Kerb::Left), c.englishLeft.empty() ? c.englishRight : c.englishLeft);
}

// Names each test after its row, as in Cases/Notes.InEachLanguageForEitherSide/too_tight; without
// this function the tests would carry plain index numbers.
INSTANTIATE_TEST_SUITE_P(Cases, Notes, ::testing::ValuesIn(kCases), [](const auto& p) { return std::string(p.param.name); });

// The value is an integer count of tenths, so the text must be exact at both ends of the range. A
// detour through double would lose the last digits of the largest values.
TEST(Numbers, TenthsWithTheirDecimalExactly) {
    struct Tenths {
        std::int64_t tenths;
        std::string german;
        std::string english;
    };
    // Values below one need a leading zero, and -5 needs its sign although its whole part is 0:
    // integer division of -5 by 10 gives 0 and drops the minus. The last row, INT64_MIN, has no
    // positive counterpart in 64 bits, so its digits cannot be had by simply negating it.
    for (const auto& [tenths, german, english] : std::vector<Tenths>{
             {62109, "6210,9", "6210.9"}, {900, "90,0", "90.0"}, {5, "0,5", "0.5"}, {0, "0,0", "0.0"},
             {-5, "-0,5", "-0.5"}, {-452, "-45,2", "-45.2"}, {INT64_MAX, "922337203685477580,7", "922337203685477580.7"},
             {INT64_MIN, "-922337203685477580,8", "-922337203685477580.8"}}) {
        // The tenths are added to the message to show which row failed.
        EXPECT_EQ(inTenths(tenths, kDe), german) << tenths;
        EXPECT_EQ(inTenths(tenths, kEn), english) << tenths;
    }
}

}  // namespace
}  // namespace wording
