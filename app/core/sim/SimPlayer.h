#pragma once
// The bot's hands and eyes: it looks at the screen (what `print state` shows, read straight from
// the scene, and which controls can be tapped), taps controls by their object names and lets time pass - what
// a player can do, and nothing else. A tap goes through the same lookup and click as the script's `tap`.
#include <cstdint>
#include <string>
#include <string_view>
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
    // Reads the screen into `seen` (its lists keep their room from look to look).
    void Observe(SimObservation& seen);
    // Whether the control named `name` can take a tap: the answer of this look at the screen, which
    // ends when time passes or a tap may have opened or closed screens. Only the buttons of that
    // name are looked at.
    bool CanTap(std::string_view name);
    // Taps the control named `name` now; whether it took the tap.
    bool Tap(std::string_view name);

    int taps() const { return _taps; }

private:
    // Names are looked up as given, without a string made for each ask.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class V> using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
    struct Answer {
        std::uint64_t look = 0; // the look it was given in
        bool canTap = false;
        std::uint64_t walk = 0;                             // the walk `named` belongs to
        const std::vector<orbit::Button*>* named = nullptr; // the buttons of this name then
    };

    bool AnyTakesATap(std::string_view name, Answer& answer);

    GameSession& _session;
    FoundObjects<orbit::Button> _buttons;
    FoundObjects<UIInGameButton> _pricedButtons;
    // The buttons by name as of the last walk (the game names its buttons only as it builds them).
    ByName<std::vector<orbit::Button*>> _buttonsByName;
    std::uint64_t _buttonsWalk = 0;
    ByName<Answer> _answers; // kept across looks; an answer of an earlier look is asked again
    std::uint64_t _look = 0;
    // The button each name found last: tapped again at once while it can still take the tap (the
    // lookup would pick it first), found afresh otherwise.
    ByName<orbit::Ref<orbit::Button>> _lastTapped;
    bool _lookStale = true;
    int _taps = 0;
};
