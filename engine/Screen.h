#pragma once
// The size of the surface the game draws on, in pixels. Screen coordinates have their origin at the
// bottom-left corner, x to the right and y up, as on a phone. Headless runs keep the portrait phone
// default (1080 x 1920); the window calls SetSize whenever its framebuffer changes.

#include "engine/World.h"

namespace orbit {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int width() { return Held().width; }
    static int height() { return Held().height; }
    static float dpi() { return Held().dpi; }
    // Bumped by every change of size, so canvases can tell they need a new layout.
    static int generation() { return Held().generation; }

    // Sizes below 1 pixel are taken as 1 (a minimised window must not divide by zero).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { Held().dpi = dpi > 0.0f ? dpi : kDefaultDpi; }

private:
    struct State {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        float dpi = kDefaultDpi;
        int generation = 0;
    };
    static State& Held() { return World::Get<State>(); }
};

} // namespace orbit
