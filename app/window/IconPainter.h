#pragma once
// Sprites by name, drawn procedurally (the game ships no image files): SpriteLook reads a name
// into the shape drawn here, a rounded plate, a disc, a pill, a pictogram of what it names (add_ball,
// merge, ring, income, system, next, lock, play, sound, music, vibration, settings, close, ad, hand,
// star, speed, gift, check, timer, ...), a numbered ball, or a plain rectangle for an empty name.
#include <string_view>

#include "app/window/Painter2D.h"

namespace orbit::window {

class IconPainter {
public:
    // Draws `sprite` into `r` (framebuffer pixels) with colour `c`; `clip` cuts a filled image.
    static void Draw(Painter2D& p, std::string_view sprite, const Rect& r, const Color& c, const Rect* clip,
                     bool preserveAspect);
    // A pictogram by its bare name ("merge", "lock", ...) in the square of side `size` at `centre`.
    // False when the name is not one it knows.
    static bool Pictogram(Painter2D& p, std::string_view what, Vector2 centre, float size, const Color& c);
    // True when Draw paints `sprite` as a plain rectangle over the whole of its box (and of nothing
    // but its box: the renderer skips what lies under it).
    static bool FillsItsRect(std::string_view sprite, bool preserveAspect);
};

} // namespace orbit::window
