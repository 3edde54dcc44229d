/*
 * Holds a single line with its end time, so a new Show replaces the line still up and restarts the
 * time; both calls must be given the same clock.
 */
#include "app/window/ToastOverlay.h"

namespace orbit::window {

void ToastOverlay::Show(std::string text, double now) {
    _text = std::move(text);
    _until = now + kSeconds;
}

void ToastOverlay::Draw(Painter2D& painter, FontAtlas& font, const Rect& area, float u, double now) const {
    if (_text.empty() || now > _until) return;
    // The plate is the text's width plus 40 units on each side, or a fixed width without a font.
    const float w = font.loaded() ? font.Measure(FontFace::Bold, 44 * u, _text) + 80 * u : 600 * u;
    Rect r(area.center().x - w / 2, area.y + 260 * u, w, 100 * u);
    painter.RoundedRect(r, Color(0.1f, 0.1f, 0.14f, 0.85f), 50 * u);
    painter.Text(FontFace::Bold, 44 * u, _text, r.center().x, r.center().y - 16 * u, Color::White(),
                 TextAlign::Center);
}

} // namespace orbit::window
