#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace sketch {

// How much room a label takes in the drawing's first font, DejaVu Sans, the widest of
// those it names: what fits in it fits in the others.
struct TextMetrics {
    // Above and below the baseline, as browsers take them: the font's, rounded up to
    // whole pixels.
    static double ascent(double font) { return std::ceil(0.928 * font); }
    static double descent(double font) { return std::ceil(0.236 * font); }

    // The advance of the text at font px, UTF-8; a character the table lacks counts
    // as wide as "M".
    static double width(std::string_view text, double font, bool bold);
    // From the first line's top to the last line's bottom, lines lineStep fonts apart.
    static double height(std::size_t lines, double font, double lineStep) {
        return (static_cast<double>(lines) - 1) * lineStep * font + ascent(font) + descent(font);
    }
};

// The text on as few lines as keep each within maxWidth, broken at spaces, as many
// words on a line as fit; a word wider than maxWidth gets a line of its own.
std::vector<std::string> wrapped(std::string_view text, double font, bool bold, double maxWidth);

// The text on at most maxLines lines, broken at spaces so that the widest line is
// as narrow as it can be; one line when it has no space or maxLines is 1.
std::vector<std::string> balancedLines(std::string_view text, double font, bool bold, std::size_t maxLines);

}  // namespace sketch
