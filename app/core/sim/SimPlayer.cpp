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

SimObservation SimPlayer::Observe() {
    return SimObservation::From(GameState::Read(_pricedButtons.In(_session.scene())));
}

void SimPlayer::LookAtControls() {
    // One look over the buttons instead of one per name; the test is the one a headless tap makes.
    _tappable.clear();
    _lookStale = false;
    for (Button* button : _buttons.In(_session.scene())) {
        if (button->isPendingDestroy() || button->gameObject().isPendingDestroy()) continue;
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        if (!CanvasGroup::BlocksRaycasts(button->gameObject())) continue;
        _tappable.emplace(button->gameObject().name(), button);
    }
}

bool SimPlayer::CanTap(const std::string& name) {
    if (_lookStale) LookAtControls();
    return _tappable.count(name) != 0;
}

bool SimPlayer::Tap(const std::string& name) {
    bool clicked = false;
    const auto cached = _lastTapped.find(name);
    Button* button = cached != _lastTapped.end() ? cached->second.Get() : nullptr;
    if (button && !button->isPendingDestroy() && !button->gameObject().isPendingDestroy() &&
        button->gameObject().name() == name && button->CanBeClicked() &&
        CanvasGroup::BlocksRaycasts(button->gameObject())) {
        clicked = button->Click();
    } else {
        const ButtonLookup lookup = EventSystem::FindButtonByName(_session.scene(), name);
        if (lookup.ok()) {
            _lastTapped[name] = lookup.button;
            clicked = lookup.button->Click();
        }
    }
    if (clicked) {
        ++_taps;
        _lookStale = true;
    }
    return clicked;
}
