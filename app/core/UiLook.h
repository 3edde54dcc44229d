#pragma once
// How a widget looks on screen, for the window's renderer and for `print view` alike: the colour a
// graphic is drawn in, and the face colour of the sprites that are plates (what a label can sit on).
// Sprites are read by their words (SpriteLook).
#include <optional>
#include <string_view>

#include "engine/Color.h"

namespace orbit {
class Graphic;
}

namespace UiLook {

// The effective colour, greyed under a button that cannot be pressed (texts there also fade a little).
orbit::Color DrawnColor(const orbit::Graphic& graphic);
bool UnderDisabledButton(const orbit::Graphic& graphic);
orbit::Color Desaturate(const orbit::Color& c);

// The face colour of a plate sprite ("button...", "panel...", "overlay", a plain rectangle ...)
// tinted by `tint`; nothing for pictograms, balls and other shapes that do not fill their centre.
std::optional<orbit::Color> PlateFace(std::string_view sprite, const orbit::Color& tint, bool preserveAspect);

// The face colour of a "button..." sprite: its own colour times the tint.
orbit::Color ButtonFace(std::string_view lowerSprite, const orbit::Color& tint);

// WCAG contrast ratio of two opaque colours (1 ... 21).
float Contrast(const orbit::Color& a, const orbit::Color& b);
// `top` laid over `bottom` by top's alpha; the result is opaque.
orbit::Color Over(const orbit::Color& top, const orbit::Color& bottom);

} // namespace UiLook
