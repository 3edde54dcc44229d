/*
 * Lays a label's text into a rectangle: wraps it, shrinks it until it fits or the rounds run out,
 * then places the block by the label's alignment. Wrap breaks the lines, Laid measures them at one
 * size, and FitText calls Laid again for each smaller size. Lengths are in pixels and y points up.
 */
#include "app/core/TextFit.h"

#include <algorithm>

#include "engine/ui/Text.h"

using namespace orbit;

namespace {

// Greedy word wrap; a single word wider than the box stays on its own line.
std::vector<std::string> Wrap(const FontMetrics& font, FontFace face, float px, const std::string& text,
                              float width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets a last empty paragraph through: empty text gives one empty line, and "a\n" gives
    // two lines.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', i);
            const std::string word =
                paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // The test on `line` lets a word that is too wide start a line instead of pushing an
            // empty one before it.
            if (!line.empty() && font.Measure(face, px, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
            if (space == std::string::npos) break;
            i = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

FittedText Laid(const FontMetrics& font, FontFace face, float px, const std::string& text, float width) {
    FittedText fitted;
    fitted.px = px;
    fitted.lines = Wrap(font, face, px, text, width);
    for (const std::string& line : fitted.lines)
        fitted.width = std::max(fitted.width, font.Measure(face, px, line));
    fitted.lineHeight = font.LineHeight(face, px);
    return fitted;
}

} // namespace

FontFace FaceOf(const Text& text) {
    // "old" finds both "Bold" and "bold" in a font name.
    return (text.bold || text.font.find("old") != std::string::npos) ? FontFace::Bold : FontFace::Regular;
}

FittedText FitText(const FontMetrics& font, const Text& text, const Rect& r, float px) {
    const FontFace face = FaceOf(text);
    FittedText fitted = Laid(font, face, px, text.text, r.width);
    // Each round shrinks by what overflows; a smaller text may wrap anew, so a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        // The tighter of the two ratios wins, and it is never above 1, so text is not enlarged. A
        // single word 200 wide in a rectangle 100 wide gives 0.5, and a size of 40 becomes 20.
        float shrink = 1.0f;
        if (fitted.width > r.width && fitted.width > 0) shrink = std::min(shrink, r.width / fitted.width);
        if (fitted.height() > r.height && fitted.height() > 0)
            shrink = std::min(shrink, r.height / fitted.height());
        // An overflow of about a thousandth is accepted, which avoids another layout for a
        // rounding difference.
        if (shrink >= 0.999f) break;
        fitted = Laid(font, face, fitted.px * shrink, text.text, r.width);
    }
    // Relies on the alignment values running in rows of three from the upper left: 5 gives column
    // 2, row 1, the middle right.
    const auto anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3; // 0 upper/left ... 2 lower/right
    const float block = fitted.height();
    // With y up, a lower-aligned block has its top one block height above the rectangle's bottom.
    fitted.top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block * 0.5f : r.yMin() + block;
    // Visual centring: the line box's ascent is taller than capitals, so nudge by the descent share.
    fitted.baseline =
        fitted.top - font.Ascent(face, fitted.px) + (row == 1 ? font.Descent(face, fitted.px) * 0.25f : 0.0f);
    const float left = column == 0   ? r.xMin()
                       : column == 1 ? r.center().x - fitted.width * 0.5f
                                     : r.xMax() - fitted.width;
    // The box is given by its lower left corner, hence the top less the block's height.
    fitted.box = Rect(left, fitted.top - block, fitted.width, block);
    return fitted;
}
