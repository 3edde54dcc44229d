#pragma once
// Reports the pointer's drag, one delta per frame in which the held pointer moved (screen pixels,
// x right, y up). A drag that starts on the UI (EventSystem::IsPointerOverUI at the press) is not
// reported at all, so dragging from a button never turns the camera.
// OnDragStarted comes just before the first OnDrag of a press, OnDragEnded at the release of a
// press that reported at least one delta. Disabling the component ends a running drag silently;
// the next report needs a new press.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector2.h"

namespace orbit {

class DragGesture : public Component {
public:
    Event<> OnDragStarted;
    Event<Vector2> OnDrag;
    Event<> OnDragEnded;

    bool isDragging() const { return _dragging; }
    // Sum of the deltas of the present (or last) drag.
    Vector2 totalDelta() const { return _total; }

    void Update() override;
    void OnDisable() override;

private:
    bool _tracking = false; // a press that did not start on the UI is held
    bool _dragging = false; // at least one delta reported for it
    Vector2 _last;
    Vector2 _total;
};

} // namespace orbit
