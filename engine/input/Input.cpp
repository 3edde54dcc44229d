/*
 * Driver reports change the live state at once, and BeginFrame copies it into the values the
 * getters read, so answers stay the same until the next BeginFrame. Each button and key has an
 * Edge that collects its changes between two calls. The pointer position takes the same two steps,
 * while mousePresent turns true immediately.
 */
#include "engine/input/Input.h"

namespace orbit {

Input::Edge Input::_buttons[Input::kButtonCount];
Input::Edge Input::_keys[static_cast<int>(KeyCode::Count)];
Vector2 Input::_livePosition;
Vector2 Input::_framePosition;
bool Input::_present = false;

void Input::Edge::Set(bool d) {
    // Repeated reports of an unchanged state, such as keyboard auto-repeat, must not count as new
    // presses.
    if (d == live) return;
    live = d;
    if (d) {
        pressedSince = true;
    } else {
        releasedSince = true;
    }
}

void Input::Edge::Publish() {
    down = pressedSince;
    up = releasedSince;
    // A press and release inside one frame reads as a tap: down and up now, not held.
    held = live;
    // Cleared once published, which limits down and up to one frame.
    pressedSince = false;
    releasedSince = false;
}

Input::Edge& Input::KeyEdge(KeyCode key) {
    int i = static_cast<int>(key);
    // Out-of-range values fall back to the slot of None, keeping the index inside the array.
    if (i < 0 || i >= static_cast<int>(KeyCode::Count)) i = 0;
    return _keys[i];
}

bool Input::GetMouseButtonDown(int button) {
    // The range is tested before the array is indexed, so an unknown button reads as false.
    return button >= 0 && button < kButtonCount && _buttons[button].down;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtonCount && _buttons[button].held;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtonCount && _buttons[button].up;
}

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && KeyEdge(key).down;
}
bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && KeyEdge(key).held;
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && KeyEdge(key).up;
}

void Input::SetPointer(Vector2 position, int button, bool down) {
    SetPointerPosition(position);
    if (button >= 0 && button < kButtonCount) _buttons[button].Set(down);
}

void Input::SetPointerPosition(Vector2 position) {
    _livePosition = position;
    _present = true;
}

void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    KeyEdge(key).Set(down);
}

void Input::BeginFrame() {
    for (auto& b : _buttons)
        b.Publish();
    for (auto& k : _keys)
        k.Publish();
    _framePosition = _livePosition;
}

void Input::ResetStatics() {
    // A fresh Edge also drops changes not yet published, so the next BeginFrame can't report them.
    for (auto& b : _buttons)
        b = Edge{};
    for (auto& k : _keys)
        k = Edge{};
    _livePosition = Vector2::Zero();
    _framePosition = Vector2::Zero();
    _present = false;
}

} // namespace orbit
