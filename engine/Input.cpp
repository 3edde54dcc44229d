/*
 * Turns changes that a driver reports at any moment into button, key and pointer values that hold
 * still for a whole frame. SetPointer and SetKey feed the live side of each Edge, BeginFrame
 * copies that side into down, up and held, and the button and key getters read only the copies.
 * The state belongs to the current world, so two worlds do not share input.
 */
#include "engine/Input.h"

namespace orbit {

// A repeated report of the same state returns early, so a key reported down twice raises down only
// once.
void Input::Edge::Set(bool d) {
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
    pressedSince = false;
    releasedSince = false;
}

// An index outside the array falls back to slot 0, the slot of None, which keeps the lookup in
// bounds.
Input::Edge& Input::KeyEdge(KeyCode key) {
    int i = static_cast<int>(key);
    if (i < 0 || i >= static_cast<int>(KeyCode::Count)) i = 0;
    return Held().keys[i];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtonCount && Held().buttons[button].down;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtonCount && Held().buttons[button].held;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtonCount && Held().buttons[button].up;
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
    if (button >= 0 && button < kButtonCount) Held().buttons[button].Set(down);
}

void Input::SetPointerPosition(Vector2 position) {
    State& state = Held();
    state.livePosition = position;
    state.present = true;
}

void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    KeyEdge(key).Set(down);
}

void Input::BeginFrame() {
    State& state = Held();
    for (auto& b : state.buttons)
        b.Publish();
    for (auto& k : state.keys)
        k.Publish();
    state.framePosition = state.livePosition;
}

} // namespace orbit
