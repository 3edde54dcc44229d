#pragma once
// One drawn frame of a scene: the 3D world, then the UI on top, into the game area of the current
// framebuffer. Owns the font, the 2D painter and both renderers; the window adds its overlays
// through painter() before Finish(). Needs a current GL 3.3 core (or ES 3.0) context.
#include <future>
#include <vector>

#include "app/window/FontAtlas.h"
#include "app/window/Painter2D.h"
#include "app/window/SceneRenderer.h"
#include "app/window/UiRenderer.h"

namespace orbit::window {

class FrameRenderer {
public:
    // Starts reading the font, on a helper thread where there are threads: it needs no GL, so it
    // goes on while the window and its context are made.
    void BeginLoading();
    // Needs the context. False when the shaders do not build; a missing font only leaves texts out
    // (with a message).
    bool Init();

    // Clears the framebuffer to the letterbox colour and draws `scene` (may be null) into `area`.
    void Begin(int framebufferWidth, int framebufferHeight, const Rect& area, Scene* scene);
    // Covers what lies outside the area and flushes everything drawn.
    void Finish();
    // RGBA rows from the top, alpha forced opaque.
    std::vector<unsigned char> ReadPixels() const;

    Painter2D& painter() { return _painter; }
    FontAtlas& font() { return _font; }
    int width() const { return _width; }
    int height() const { return _height; }
    const SceneRenderer& sceneRenderer() const { return _scene; }
    const UiRenderer& uiRenderer() const { return _ui; }

    static constexpr Color kLetterbox{0.06f, 0.07f, 0.10f, 1.0f};

private:
    FontAtlas _font;
    std::future<bool> _fontLoading;
    Painter2D _painter;
    SceneRenderer _scene;
    UiRenderer _ui;
    int _width = 1, _height = 1;
    Rect _area;
};

} // namespace orbit::window
