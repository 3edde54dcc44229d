#pragma once
// The debug console over the game (F1 or `, when the remote values switch it on): its options as
// rows; a tap runs an action or steps a number.
#include <string>
#include <vector>

#include "app/window/Painter2D.h"
#include "engine/ui/Rect.h"

namespace orbit::window {

class ConsoleOverlay {
public:
    bool open() const { return _open; }
    void SetOpen(bool open) { _open = open; }

    void Draw(Painter2D& painter, const Rect& area, float unit);
    void Tap(Vector2 framebufferPoint);

private:
    struct Row {
        Rect rect;
        std::string option;
        int delta; // 0: an action; otherwise the step added to a number field
    };
    bool _open = false;
    std::vector<Row> _rows; // where the last frame drew them
};

} // namespace orbit::window
