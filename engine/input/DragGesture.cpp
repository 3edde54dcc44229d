/*
 * Polls the mouse each Update and turns it into start, delta and end events, with _tracking set by
 * the press and _dragging by the first movement.
 */
#include "engine/input/DragGesture.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace orbit {

void DragGesture::Update() {
    Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        _tracking = !EventSystem::IsPointerOverUI(&scene());
        _dragging = false;
        _last = p;
        _total = Vector2::Zero();
    }
    // The release frame counts too, so its movement is reported before the drag ends.
    if (_tracking && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        Vector2 delta = p - _last;
        if (delta != Vector2::Zero()) {
            if (!_dragging) {
                _dragging = true;
                OnDragStarted.Invoke();
            }
            _last = p;
            _total += delta;
            OnDrag.Invoke(delta);
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        // Kept aside because both flags are cleared before the handlers run.
        bool ended = _tracking && _dragging;
        _tracking = false;
        _dragging = false;
        if (ended) OnDragEnded.Invoke();
    }
}

void DragGesture::OnDisable() {
    _tracking = false;
    _dragging = false;
}

} // namespace orbit
