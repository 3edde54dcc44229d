/*
 * Holds the one surface size the engine shares and bumps a generation whenever a resize really
 * changes it.
 */
#include "engine/Screen.h"

namespace orbit {

int Screen::_width = Screen::kDefaultWidth;
int Screen::_height = Screen::kDefaultHeight;
float Screen::_dpi = Screen::kDefaultDpi;
int Screen::_generation = 0;

void Screen::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_generation;
}

void Screen::ResetStatics() {
    _width = kDefaultWidth;
    _height = kDefaultHeight;
    _dpi = kDefaultDpi;
    // Counts on instead of restarting, so a generation remembered earlier reads as outdated.
    ++_generation;
}

} // namespace orbit
