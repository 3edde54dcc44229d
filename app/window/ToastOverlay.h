#pragma once
// A short line near the top of the game for two seconds (a key the build does not offer, say).
#include <string>

#include "app/window/FontAtlas.h"
#include "app/window/Painter2D.h"
#include "engine/ui/Rect.h"

namespace orbit::window {

class ToastOverlay {
public:
    static constexpr double kSeconds = 2.0;

    void Show(std::string text, double now);
    void Draw(Painter2D& painter, FontAtlas& font, const Rect& area, float unit, double now) const;

private:
    std::string _text;
    double _until = 0;
};

} // namespace orbit::window
