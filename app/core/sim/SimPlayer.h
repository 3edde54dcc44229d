#pragma once
// The bot's hands and eyes: it looks at the screen (what `print state` shows, read straight from
// the scene, and which controls can be tapped), taps controls by their object names and lets time pass - what
// a player can do, and nothing else. A tap goes through the same lookup and click as the script's `tap`.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/core/FoundObjects.h"
#include "app/core/sim/SimObservation.h"
#include "engine/Object.h"

class GameSession;
class UIInGameButton;
namespace orbit {
class Button;
}

class SimPlayer {
public:
    explicit SimPlayer(GameSession& session);

    // Lets `frames` frames of 1/60 s pass.
    void Wait(int frames);
    // Reads the screen.
    SimObservation Observe();
    // Whether the control named `name` can take a tap: the answer of this look at the screen, which
    // ends when time passes or a tap may have opened or closed screens. Only the buttons of that
    // name are looked at.
    bool CanTap(const std::string& name);
    // Taps the control named `name` now; whether it took the tap.
    bool Tap(const std::string& name);

    int taps() const { return _taps; }

private:
    bool AnyTakesATap(const std::string& name);

    GameSession& _session;
    FoundObjects<orbit::Button> _buttons;
    FoundObjects<UIInGameButton> _pricedButtons;
    // The buttons by name as of the last walk (the game names its buttons only as it builds them).
    std::unordered_map<std::string, std::vector<orbit::Button*>> _buttonsByName;
    std::uint64_t _buttonsWalk = 0;
    std::unordered_map<std::string, bool> _answers; // this look's, by name
    // The button each name found last: tapped again at once while it can still take the tap (the
    // lookup would pick it first), found afresh otherwise.
    std::unordered_map<std::string, orbit::Ref<orbit::Button>> _lastTapped;
    bool _lookStale = true;
    int _taps = 0;
};
