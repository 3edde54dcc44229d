#pragma once
// Draws every running UI graphic of the scene in the canvases' draw order (EventSystem's order, so
// what is drawn on top is what a tap reaches): images as procedural sprites (IconPainter) with
// their horizontal/vertical fill, texts laid into their rectangles by FitText (wrapped, and shrunk
// when a word or the lines cannot fit, so captions and prices never spill out of their buttons), colours as
// the game sets them times the button tint and canvas-group alpha. Buttons that cannot be pressed are also
// drawn desaturated.
#include <vector>

#include "app/window/Painter2D.h"

namespace orbit {
class Scene;
class Graphic;
class Text;
class Image;
} // namespace orbit

namespace orbit::window {

class UiRenderer {
public:
    // Takes the scene's graphics in draw order. `area`: the game's rectangle in framebuffer pixels
    // (the Screen's origin sits at its corner). True when an opaque plate covers all of the area:
    // the world behind it, and the graphics before it, are then not drawn at all.
    bool Prepare(Scene& scene, const Rect& area);
    void Draw(Painter2D& painter);
    int drawnGraphics() const { return _drawn; }

private:
    Rect Placed(const Graphic& graphic) const; // where it lands in the framebuffer
    bool Covers(const Graphic& graphic) const;
    void DrawImage(const Image& image, const Rect& r, const Color& c, Painter2D& p);
    void DrawText(const Text& text, const Rect& r, float px, const Color& c, Painter2D& p);
    void DrawGraphic(Graphic& graphic, Painter2D& painter);
    // Draws the pieces [begin, end), unchanged since the last frame, as layers of pieces lying
    // close together (a far-apart pair would make one layer of mostly empty pixels).
    void DrawUnchanged(size_t begin, size_t end, Painter2D& painter);
    struct Piece {
        const Graphic* graphic;
        Painter2D::Recording drawn;
    };
    std::vector<Piece> _pieces, _lastPieces; // this frame's and the last frame's, in draw order
    std::vector<Graphic*> _graphics;
    size_t _first = 0; // the first graphic not hidden under a later one
    Rect _area;
    int _drawn = 0;
};

} // namespace orbit::window
