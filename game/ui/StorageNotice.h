#pragma once
// A line under the top bar while the save cannot be used: another game holds the data folder, or
// the folder or its file cannot be opened. The run then plays a fresh game in memory and keeps
// nothing, which the player is told on screen, not only on the terminal. A store in memory by
// choice (tests, a browser that keeps nothing, which its page says itself) shows nothing.
#include "engine/Component.h"

namespace orbit {
class Text;
}

class StorageNotice : public orbit::Component {
public:
    static constexpr const char* kHeldElsewhere =
        "Another game has this save open: this one plays a fresh game and keeps nothing";
    static constexpr const char* kUnusable =
        "The save cannot be used: this game keeps nothing (see the terminal)";

    orbit::Text* text = nullptr; // scene data

    void Awake() override;
    // What to tell the player about the present storage; null when the save is kept.
    static const char* Notice();
};
