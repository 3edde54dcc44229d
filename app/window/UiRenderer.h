#pragma once
// Draws every running UI graphic of the scene in the canvases' draw order (EventSystem's order, so
// what is drawn on top is what a tap reaches): images as procedural sprites (IconPainter) with
// their horizontal/vertical fill, texts wrapped into their rectangles (shrunk when a word cannot
// fit, so prices never spill out of their buttons), colours as the game sets them times the button
// tint and canvas-group alpha. Buttons that cannot be pressed are also drawn desaturated.
#include "app/window/Painter2D.h"

namespace orbit {
class Scene;
class Text;
class Image;
} // namespace orbit

namespace orbit::window {

class UiRenderer {
public:
    // `area`: the game's rectangle in framebuffer pixels (the Screen's origin sits at its corner).
    void Draw(Scene& scene, const Rect& area, Painter2D& painter);
    int drawnGraphics() const { return _drawn; }

private:
    void DrawImage(const Image& image, const Rect& r, const Color& c, Painter2D& p);
    void DrawText(const Text& text, const Rect& r, float px, const Color& c, Painter2D& p);
    int _drawn = 0;
};

} // namespace orbit::window
