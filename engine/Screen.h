#pragma once
// The size of the surface the game draws on, in pixels. Screen coordinates have their origin at the
// bottom-left corner, x to the right and y up, as on a phone. Headless runs keep the portrait phone
// default (1080 x 1920); the window calls SetSize whenever its framebuffer changes.

namespace orbit {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    // Bumped by every change of size, so canvases can tell they need a new layout.
    static int generation() { return _generation; }

    // Sizes below 1 pixel are taken as 1 (a minimised window must not divide by zero).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { _dpi = dpi > 0.0f ? dpi : kDefaultDpi; }
    static void ResetStatics();

private:
    static int _width;
    static int _height;
    static float _dpi;
    static int _generation;
};

} // namespace orbit
