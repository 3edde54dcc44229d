#pragma once
// A text label drawn inside its rectangle.
#include <string>

#include "engine/Color.h"
#include "engine/ui/Graphic.h"

namespace orbit {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    std::string font;  // a font the renderer knows; empty = default
    int fontSize = 48; // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f}; // a ring of this colour round every glyph; alpha 0: none
};

} // namespace orbit
