#pragma once
// Keeps a UI object inside its root canvas: when its rectangle would stick out past a side (less
// `margin`, canvas units), it moves sideways just enough, and back towards where it was laid out as
// soon as there is room. For words that stand over a control near the screen's edge, whatever the
// layout puts that control.
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace orbit {

class KeepInsideCanvas : public Component {
public:
    float margin = 20.0f;

    void Update() override { Keep(); }
    // Moves the object now (Update does it every frame).
    void Keep();

private:
    bool _placed = false;
    Vector2 _laidOut; // the anchored position the layout gave, before any move
    Vector2 _moved;   // the one this set last
};

} // namespace orbit
