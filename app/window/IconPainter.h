#pragma once
// Sprites by name, drawn procedurally (the game ships no image files). A name is read by its
// words: "button..." / "panel..." / "bubble..." are rounded plates, "circle..." discs, "bar..."
// pills, "icon_<what>" a pictogram of <what> (add_ball, merge, ring, income, system, next, lock,
// play, sound, music, vibration, settings, close, ad, hand, star, speed, gift, check, timer, ...).
// An unknown name falls back to a softly rounded plate of the image's colour; an empty name is a
// plain rectangle, as in the engine.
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
    // True when Draw paints `sprite` as a plain rectangle over the whole of its box.
    static bool FillsItsRect(std::string_view sprite, bool preserveAspect);
};

} // namespace orbit::window
