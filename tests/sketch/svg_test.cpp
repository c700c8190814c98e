/*
 * Tests the finished SVG text and the animation data that manoeuvreDrawing returns for a
 * calculated run. Inputs go through workingOf and then, with a set of DrawingOptions, into the
 * drawing, whose text is searched for attributes, labels and marks instead of being parsed as XML.
 * One test also has an external converter render the files and reads the size back from the PNG.
 * The locale test changes process-wide state, so it restores the global locale before other tests
 * rely on number parsing.
 */
#include "sketch/svg.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <regex>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace sketch {
namespace {

// The instruction lines are thrown away, since the drawing needs just the working; a failing
// calculation throws out of here and fails the calling test.
calc::Working workingOf(const calc::ParkingInputs& in) {
    calc::Working w;
    calc::ComputeInstructions(in, [](std::string_view) {}, w);
    return w;
}

// The two inputs cover both starting positions: kTypical starts behind the neighbouring car's
// rear, 891 mm in the label test below, and kAhead starts in front of it.
const calc::ParkingInputs kTypical{4500, 1800, 2700, 5500, 500};
const calc::ParkingInputs kAhead{4000, 1700, 2500, 6500, 800};

// Gives the 2 * 2 * 2 * 2 = 16 combinations in a fixed order with animated changing fastest, so an
// index means the same options on each call. Index 5, for example, is right kerb, English, wide
// and animated.
std::vector<DrawingOptions> everyOption() {
    std::vector<DrawingOptions> all;
    for (const Kerb kerb : {Kerb::Right, Kerb::Left}) {
        for (const Language language : {Language::German, Language::English}) {
            for (const Layout layout : {Layout::Wide, Layout::Narrow}) {
                for (const bool animated : {false, true}) all.push_back({kerb, language, layout, animated});
            }
        }
    }
    return all;
}

// A locale whose decimal separator is a comma, made for the test (see CMakeLists.txt).
class GermanLocale {
public:
    GermanLocale() {
        // LOCPATH has to be set before the locale is constructed by name, because the C library
        // looks there when it loads the locale data.
        setenv("LOCPATH", SKETCH_TEST_LOCALES, 1);
        previous_ = std::locale();
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    // Runs at the end of the scope, also when an ASSERT returns early, so the next input's plain
    // drawings are made in the former locale again.
    ~GermanLocale() {
        std::locale::global(previous_);
        unsetenv("LOCPATH");
    }

private:
    std::locale previous_;
};

TEST(Svg, SameBytesInAGermanLocale) {
    for (const calc::ParkingInputs& in : {kTypical, kAhead}) {
        const calc::Working w = workingOf(in);
        // The reference drawings must be made before the German locale is set; otherwise both
        // sides of the comparison would share the same fault.
        std::vector<std::string> plain;
        for (const DrawingOptions& options : everyOption()) plain.push_back(manoeuvreDrawing(in, w, options).svg);
        const GermanLocale german;
        // These two checks prove that the comma is in force for the C library and for fmt; without
        // them the comparison could pass with no locale change at all.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        ASSERT_EQ(fmt::format("{:L}", 1.5), "1,5") << "the locale would show in locale-dependent formatting";
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(manoeuvreDrawing(in, w, everyOption()[i]).svg, plain[i]) << "options " << i;
        }
    }
}

// One's own car along the road stands at 0 degrees, not at -0: the sign would show in
// the bytes of a drawing whose picture is the same. (The front wheels' rotations keep
// the sign the model's angle gives them.)
TEST(Svg, NoPoseTurnedByANegativeZero) {
    // The leading parenthesis ties the match to a rotation that follows a translation, as in a
    // pose. A tiny negative angle such as -0.004 would be caught too, since it rounds to -0.00.
    const std::regex negativeZero(R"(\) rotate\(-0\.00\))");
    for (const calc::ParkingInputs& in : {kTypical, kAhead}) {
        const calc::Working w = workingOf(in);
        for (const DrawingOptions& options : everyOption()) {
            EXPECT_FALSE(std::regex_search(manoeuvreDrawing(in, w, options).svg, negativeZero))
                << "kerb " << static_cast<int>(options.kerb) << ", layout " << static_cast<int>(options.layout);
        }
    }
}

// The text up to the next quote after the first place where text holds before; empty
// when it holds none.
std::string quotedAfter(const std::string& text, const std::string& before) {
    const std::size_t at = text.find(before);
    if (at == std::string::npos) return "";
    const std::size_t from = at + before.size();
    // Without a closing quote, find gives npos and the length becomes huge, which substr cuts down
    // to the rest of the text.
    return text.substr(from, text.find('"', from) - from);
}

// Width and height of a PNG, from its header.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    // Starts as zeros, so a missing or short file yields a size of 0 and fails the comparison
    // instead of reading undefined bytes.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 4, 56 make 4 * 256 + 56
    // = 1080.
    const auto word = [&](int at) {
        return (unsigned{header[at]} << 24U) | (unsigned{header[at + 1]} << 16U) | (unsigned{header[at + 2]} << 8U) |
               unsigned{header[at + 3]};
    };
    return {word(16), word(20)};
}

TEST(Svg, RendersAtItsOwnSize) {
    const calc::Working w = workingOf(kTypical);
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's files.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("sketch-test-{}", getpid());
    std::filesystem::create_directories(folder);
    for (const DrawingOptions& options : everyOption()) {
        const std::string svg = manoeuvreDrawing(kTypical, w, options).svg;
        const std::string root = svg.substr(0, svg.find('>', svg.find("<svg ")));
        // The space before each name keeps attributes such as stroke-width from matching.
        const std::string width = quotedAfter(root, " width=\""), height = quotedAfter(root, " height=\"");
        ASSERT_FALSE(width.empty() || height.empty()) << root;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the converter opens it.
        std::ofstream(folder / "drawing.svg") << svg;
        const std::string command = fmt::format("'{}' -o '{}' '{}'", RSVG_CONVERT_PATH, (folder / "drawing.png").string(),
                                                (folder / "drawing.svg").string());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const auto [pngWidth, pngHeight] = pngSize(folder / "drawing.png");
        // A fractional size needs a whole extra pixel, so 280.5 would become 281. std::stod
        // follows the C locale and would stop at the point if a comma locale were still set.
        EXPECT_EQ(pngWidth, static_cast<unsigned>(std::ceil(std::stod(width))));
        EXPECT_EQ(pngHeight, static_cast<unsigned>(std::ceil(std::stod(height))));
        EXPECT_GT(pngHeight, 200U);
    }
    std::filesystem::remove_all(folder);
}

// The narrow layout as wide as asked, within the width its labels need and the wide one's.
TEST(Svg, NarrowLayoutAsWideAsAskedWithinBounds) {
    const calc::Working w = workingOf(kTypical);
    // 200 is raised to the lower bound of 280, 390 lies within the bounds and is kept, and 2000 is
    // cut to 1080.
    const std::pair<double, std::string> cases[] = {{200, "280.0"}, {390, "390.0"}, {2000, "1080.0"}};
    for (const auto& [asked, width] : cases) {
        const DrawingOptions options{.layout = Layout::Narrow, .narrowWidth = asked};
        EXPECT_EQ(quotedAfter(manoeuvreDrawing(kTypical, w, options).svg, " width=\""), width) << asked;
    }
}

// The transform the drawing gives a group of one's own car.
std::string transformOf(const std::string& svg, const std::string& group) {
    return quotedAfter(svg, "<g class=\"" + group + "\" transform=\"");
}

std::string frameTransform(const Motion& motion, std::size_t frame) {
    // The frames lie flat as x, y and degrees, so frame 2 is at indexes 6 to 8. The precision must
    // equal the drawing's own, because the transforms are compared as text.
    return fmt::format("translate({:.1f} {:.1f}) rotate({:.2f})", motion.frames[3 * frame],
                       motion.frames[3 * frame + 1], motion.frames[3 * frame + 2]);
}

TEST(Svg, AnimationPassesThroughTheDrawnPoses) {
    for (const calc::ParkingInputs& in : {kTypical, kAhead}) {
        const calc::Working w = workingOf(in);
        for (const DrawingOptions& options : everyOption()) {
            if (!options.animated) continue;
            const Drawing drawing = manoeuvreDrawing(in, w, options);
            const Motion& motion = drawing.motion;
            ASSERT_EQ(motion.frames.size() % 3, 0U);
            const std::size_t frames = motion.frames.size() / 3;
            EXPECT_EQ(motion.phaseEnds[2], frames - 1) << "the last frame ends the last phase";
            EXPECT_GT(frames, 500U);
            EXPECT_EQ(transformOf(drawing.svg, "moving-car"), frameTransform(motion, 0));
            for (std::size_t phase = 0; phase < 3; ++phase) {
                // The pose groups count from 1 and the phases from 0: pose-1 stands where the
                // first phase ends, at frame phaseEnds[0].
                EXPECT_EQ(transformOf(drawing.svg, fmt::format("pose-{}", phase + 1)),
                          frameTransform(motion, motion.phaseEnds[phase]));
            }
            // Straight on with the wheels straight, then full lock one way and the other.
            EXPECT_EQ(motion.wheels[0], 0);
            EXPECT_EQ(motion.wheels[1], 0);
            // The wheel angles come in pairs, one pair per phase. The last pair is the middle one
            // negated and swapped: a and b are followed by -b and -a.
            EXPECT_EQ(motion.wheels[2], -motion.wheels[5]);
            EXPECT_EQ(motion.wheels[3], -motion.wheels[4]);
            EXPECT_NE(motion.wheels[2], 0);
        }
    }
}

TEST(Svg, LabelsInTheDrawingsLanguageForItsSide) {
    const calc::Working w = workingOf(kTypical);
    struct Case {
        DrawingOptions options;
        std::vector<std::string> labels;
    };
    for (const auto& [options, labels] : std::vector<Case>{
             {{Kerb::Right, Language::German}, {"Ihr Auto", "Fahrzeug rechts von Ihnen", "Parklücke mindestens 6415 mm",
                                                "891 mm hinter", "45°", "Abstand 500 mm", "Bordstein", "2 m"}},
             {{Kerb::Left, Language::German}, {"Fahrzeug links von Ihnen", "Fahrzeug hinter der Lücke"}},
             {{Kerb::Right, Language::English}, {"your car", "car on your right", "space at least 6415 mm",
                                                 "891 mm behind", "distance 500 mm", "kerb"}},
             // On a phone the names take two lines.
             {{Kerb::Left, Language::English, Layout::Narrow}, {"car on", "your left", "car behind", "the space"}},
         }) {
        const std::string svg = manoeuvreDrawing(kTypical, w, options).svg;
        // The brackets around the label demand the whole text of an element, so "kerb" is not
        // satisfied by a longer label that ends in it.
        for (const std::string& label : labels) EXPECT_NE(svg.find(">" + label + "<"), std::string::npos) << label;
    }
}

// The clearances' marks: the road width for every drawing with figures, the reach over
// the kerb labelled where the layout is wide, the front car's corner only where the
// full-lock arc comes down on it; each before the guide's labels, which stay on top.
TEST(Svg, ClearancesMarkedBeneathTheLabels) {
    // closeBy is kTypical without the safety distance: its road width falls by the same 500 mm,
    // from 3009 to 2509, and being below the 27 mm needed, it shows the contact mark.
    const calc::ParkingInputs closeBy{4500, 1800, 2700, 5500, 0}, beyondQuarterTurn{3300, 1800, 2700, 3300, 500};
    struct Case {
        const char* name;
        calc::ParkingInputs in;
        DrawingOptions options;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    const std::string contact = R"(<g class="front-car-contact">)";
    for (const auto& [name, in, options, shown, absent] : std::vector<Case>{
             {"typical", kTypical, {}, {">Fahrbahn 3009 mm<", ">327 mm über Bordstein<"}, {contact}},
             {"narrow", kTypical, {.layout = Layout::Narrow}, {">Fahrbahn 3009 mm<"}, {"über Bordstein", contact}},
             {"close_by", closeBy, {.language = Language::English},
              {">road width 2509 mm<", ">327 mm over the kerb<",
               contact + "<title>Here your car comes down on the car on your right at full lock; a safety distance "
                         "of 27 mm clears it.</title>"},
              {}},
             {"close_by_on_the_left", closeBy, {.kerb = Kerb::Left},
              {contact + "<title>Hier stößt Ihr Auto beim vollen Einschlagen an das Fahrzeug links von Ihnen; ab 27 "
                         "mm Sicherheitsabstand nicht mehr.</title>"},
              {}},
             {"beyond_a_quarter_turn", beyondQuarterTurn, {}, {}, {"Fahrbahn", "über Bordstein", contact}},
         }) {
        const std::string svg = manoeuvreDrawing(in, workingOf(in), options).svg;
        for (const std::string& mark : shown) EXPECT_NE(svg.find(mark), std::string::npos) << name << ": " << mark;
        for (const std::string& mark : absent) EXPECT_EQ(svg.find(mark), std::string::npos) << name << ": " << mark;
        // The guide's bold labels, the space's first.
        const std::size_t firstLabel = svg.find(R"(text-anchor="middle" font-weight="bold")");
        ASSERT_NE(firstLabel, std::string::npos);
        for (const std::string& mark : {std::string(R"(stroke-dasharray="10 6")"), contact}) {
            // SVG paints in document order, so a mark that comes earlier in the text lies beneath
            // the labels. An absent mark counts as position 0 and passes, as its absence is
            // checked above.
            EXPECT_LT(svg.find(mark) == std::string::npos ? 0 : svg.find(mark), firstLabel) << name << ": " << mark;
        }
    }
}

}  // namespace
}  // namespace sketch
