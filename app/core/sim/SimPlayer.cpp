/*
 * Plays the part of the person at the screen: Wait() passes time, Observe() reads the state,
 * CanTap() and Tap() deal with buttons by name. Wait() and a tap that clicked mark the look as
 * stale, and the next CanTap() then opens a new look; until that happens each name's answer is
 * reused.
 */
#include "app/core/sim/SimPlayer.h"

#include "app/core/GameSession.h"
#include "app/core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/shop/UIInGameButton.h"

using namespace orbit;

SimPlayer::SimPlayer(GameSession& session) : _session(session) {}

void SimPlayer::Wait(int frames) {
    _session.Frames(frames);
    _lookStale = true;
}

void SimPlayer::Observe(SimObservation& seen) {
    GameState::Read(_pricedButtons.In(_session.scene()), seen);
    seen.PickRow();
}

bool SimPlayer::CanTap(std::string_view name) {
    // The look advances here, not in Wait(), so many waits in a row cost one new look. The first
    // ask makes it 1, which differs from the 0 of a fresh Answer.
    if (_lookStale) {
        ++_look;
        _lookStale = false;
    }
    auto answer = _answers.find(name);
    if (answer == _answers.end()) answer = _answers.emplace(std::string(name), Answer{}).first;
    if (answer->second.look != _look) {
        answer->second.look = _look;
        answer->second.canTap = AnyTakesATap(name, answer->second);
    }
    return answer->second.canTap;
}

bool SimPlayer::AnyTakesATap(std::string_view name, Answer& answer) {
    const std::vector<Button*>& buttons = _buttons.In(_session.scene());
    // A new walk of the scene rebuilds the lists by name. Pointers kept in `answer.named` are
    // stale after the clear(), which the comparison of walks below catches before they are used.
    if (_buttonsWalk != _buttons.walks()) {
        _buttonsWalk = _buttons.walks();
        _buttonsByName.clear();
        for (Button* button : buttons)
            _buttonsByName[button->gameObject().name()].push_back(button);
    }
    if (answer.walk != _buttonsWalk) {
        const auto named = _buttonsByName.find(name);
        answer.named = named == _buttonsByName.end() ? nullptr : &named->second;
        answer.walk = _buttonsWalk;
    }
    if (!answer.named) return false;
    // The test a headless tap makes.
    for (const Button* button : *answer.named) {
        if (button->isPendingDestroy() || button->gameObject().isPendingDestroy()) continue;
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        if (CanvasGroup::BlocksRaycasts(button->gameObject())) return true;
    }
    return false;
}

bool SimPlayer::Tap(std::string_view name) {
    bool clicked = false;
    const auto cached = _lastTapped.find(name);
    Button* button = cached != _lastTapped.end() ? cached->second.Get() : nullptr;
    // The remembered button must still pass every test, its name included; otherwise the full
    // lookup decides.
    if (button && !button->isPendingDestroy() && !button->gameObject().isPendingDestroy() &&
        button->gameObject().name() == name && button->CanBeClicked() &&
        CanvasGroup::BlocksRaycasts(button->gameObject())) {
        clicked = button->Click();
    } else {
        const ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), std::string(name));
        if (lookup.ok()) {
            _lastTapped.insert_or_assign(std::string(name), lookup.button);
            clicked = lookup.button->Click();
        }
    }
    if (clicked) {
        ++_taps;
        _lookStale = true;
    }
    return clicked;
}
