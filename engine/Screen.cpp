/*
 * Clamps and stores the surface size, raising the generation only when the width or height really
 * differs.
 */
#include "engine/Screen.h"

namespace orbit {

void Screen::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    State& screen = Held();
    if (width == screen.width && height == screen.height) return;
    screen.width = width;
    screen.height = height;
    ++screen.generation;
}

} // namespace orbit
