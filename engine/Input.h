#pragma once
#include "engine/World.h"
// The player's pointer and a few keys, as the game reads them during a frame.
//
// Positions are screen pixels with the origin at the bottom-left corner (x right, y up), the same
// space as Screen and Camera. A touch is the pointer with button 0.
//
// Driver side: the window (or a headless driver) reports changes with SetPointer / SetKey whenever
// they happen, and calls BeginFrame() once before each Scene::Tick. BeginFrame publishes what
// happened since the previous frame: "down" and "up" are true for exactly one frame, and a press
// and release that both fall between two frames still show as down and up in the same frame.
#include "engine/Vector2.h"

namespace orbit {

enum class KeyCode {
    None,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Escape,
    BackQuote,
    F1,
    Enter,
    Backspace,
    Count
};

class Input {
public:
    static constexpr int kButtonCount = 3;

    // --- Game side -------------------------------------------------------------------------------
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition() { return Held().framePosition; }
    // 1 while button 0 is held, else 0.
    static int touchCount() { return GetMouseButton(0) ? 1 : 0; }
    // False until a driver has reported a pointer position.
    static bool mousePresent() { return Held().present; }

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- Driver side -----------------------------------------------------------------------------
    static void SetPointer(Vector2 position, bool down) { SetPointer(position, 0, down); }
    static void SetPointer(Vector2 position, int button, bool down);
    static void SetPointerPosition(Vector2 position);
    static void SetKey(KeyCode key, bool down);
    static void BeginFrame();

private:
    struct Edge {
        bool live = false;          // state reported by the driver right now
        bool pressedSince = false;  // went down since the last BeginFrame
        bool releasedSince = false; // went up since the last BeginFrame
        bool held = false;          // published for this frame
        bool down = false;
        bool up = false;
        void Set(bool d);
        void Publish();
    };
    static Edge& KeyEdge(KeyCode key);

    struct State {
        Edge buttons[kButtonCount];
        Edge keys[static_cast<int>(KeyCode::Count)];
        Vector2 livePosition;
        Vector2 framePosition;
        bool present = false;
    };
    static State& Held() { return World::Get<State>(); }
};

} // namespace orbit
