#pragma once
// How a label's text is laid into its rectangle, for the window's renderer and for `print view`
// alike: greedy word wrap at the label's size, a line break wherever the text has one; when a word
// is wider than the rectangle, or the lines are taller than it, the text shrinks until it fits both
// ways. So a caption never spills over its button, whatever the window.
#include <string>
#include <vector>

#include "app/core/FontMetrics.h"
#include "engine/ui/Rect.h"

namespace orbit {
class Text;
}

struct FittedText {
    std::vector<std::string> lines;
    float px = 0;         // the size it is drawn at, never above the label's own
    float width = 0;      // of the widest line
    float lineHeight = 0; // the block is lines.size() times this tall
    float top = 0;        // the block's upper edge, y up
    float baseline = 0;   // of the first line
    orbit::Rect box;      // what the lines cover: the widest line's width, the block's height
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// The face a label is drawn in.
FontFace FaceOf(const orbit::Text& text);
// `text` at `px` pixels laid into `r` (pixels, y up), by the label's alignment.
FittedText FitText(const FontMetrics& font, const orbit::Text& text, const orbit::Rect& r, float px);
