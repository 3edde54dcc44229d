/*
 * Lists the debug console's options as rows under category headings and maps a tap back to the
 * option drawn there. Draw rebuilds the list of tappable rectangles as it paints, and Tap searches
 * that list, so what can be tapped is what was last drawn. Rows keep option names rather than
 * pointers, and the console is asked again at the tap. Neither method checks whether the overlay
 * is open; that is left to the caller.
 */
#include "app/window/ConsoleOverlay.h"

#include <tuple>

#include "game/core/DebugConsoleHost.h"

namespace orbit::window {

void ConsoleOverlay::Draw(Painter2D& painter, const Rect& a, float u) {
    painter.RoundedRect(a, Color(0, 0, 0, 0.55f), 0);
    Rect panel(a.x + 60 * u, a.y + 260 * u, a.width - 120 * u, a.height - 420 * u);
    painter.RoundedRect(panel, Color(0.12f, 0.13f, 0.18f, 0.96f), 36 * u);
    painter.Text(FontFace::Bold, 56 * u, "Debug console", panel.xMin() + 50 * u, panel.yMax() - 100 * u,
                 Color::White());
    painter.Text(FontFace::Regular, 32 * u, "F1 or ` to close", panel.xMax() - 50 * u, panel.yMax() - 96 * u,
                 Color(1, 1, 1, 0.5f), TextAlign::Right);
    _rows.clear();
    float y = panel.yMax() - 170 * u;
    const float rowH = 110 * u;
    std::string category;
    for (const auto& option : DebugConsoleHost::Console().Options()) {
        // Rows run downwards, y being the upper edge of the next one. Once the loop ends here, the
        // remaining options get neither a row nor a tap rectangle.
        if (y - rowH < panel.yMin() + 20 * u) break;
        // A heading appears whenever the category differs from the previous option's, so options
        // have to be adjacent to share one. Options with an empty category at the top get none.
        if (option.category != category) {
            category = option.category;
            painter.Text(FontFace::Bold, 34 * u, category, panel.xMin() + 50 * u, y - 40 * u,
                         Color(1.0f, 0.8f, 0.35f));
            y -= 60 * u;
        }
        Rect row(panel.xMin() + 40 * u, y - rowH + 10 * u, panel.width - 80 * u, rowH - 20 * u);
        painter.RoundedRect(row, Color(1, 1, 1, 0.08f), 20 * u);
        if (option.IsNumber()) {
            std::string text = option.name + ": " + std::to_string(option.getNumber());
            painter.Text(FontFace::Regular, 40 * u, text, row.xMin() + 30 * u, row.center().y - 14 * u,
                         Color::White());
            Rect minus(row.xMax() - 250 * u, row.y + 8 * u, 110 * u, row.height - 16 * u);
            Rect plus(row.xMax() - 125 * u, row.y + 8 * u, 110 * u, row.height - 16 * u);
            // Only the two buttons of a number row are recorded, so a tap on its text does
            // nothing, whereas an action's whole row responds.
            for (auto [r, t, d] : {std::tuple{minus, "\xE2\x88\x92", -1}, std::tuple{plus, "+", 1}}) {
                painter.RoundedRect(r, Color(0.3f, 0.55f, 1.0f), 18 * u);
                painter.Text(FontFace::Bold, 50 * u, t, r.center().x, r.center().y - 18 * u, Color::White(),
                             TextAlign::Center);
                _rows.push_back({r, option.name, d});
            }
        } else {
            painter.Text(FontFace::Regular, 40 * u, "\xE2\x96\xB6  " + option.name, row.xMin() + 30 * u,
                         row.center().y - 14 * u, Color::White());
            _rows.push_back({row, option.name, 0});
        }
        y -= rowH;
    }
    if (DebugConsoleHost::Console().Options().empty())
        painter.Text(FontFace::Regular, 40 * u, "No options yet", panel.center().x, panel.center().y,
                     Color(1, 1, 1, 0.6f), TextAlign::Center);
}

void ConsoleOverlay::Tap(Vector2 p) {
    for (const Row& row : _rows) {
        if (!row.rect.Contains(p)) continue;
        auto& console = DebugConsoleHost::Console();
        if (row.delta == 0) {
            console.Invoke(row.option);
        } else if (const auto* option = console.Find(row.option)) {
            // Find covers an option that has gone since the last Draw. A field at 5 becomes 4 or
            // 6; no limit is applied here.
            console.SetNumber(row.option, option->getNumber() + row.delta);
        }
        // The first rectangle containing the point takes the tap, even when its option is no
        // longer found.
        return;
    }
}

} // namespace orbit::window
