#pragma once
// Sits on a priced upgrade button and, while that upgrade is unaffordable, offers it for a watched
// advert: no money is spent and the button's level counter does not move.
#include <optional>

#include "engine/World.h"
#include "game/ui/boosters/UIRwButton.h"

class UIInGameButton;

class FreeRwUpgradeButton : public UIRwButton {
public:
    UIInGameButton* uIInGameButton = nullptr; // the upgrade this offer belongs to

    void OnRwCompleted() override;
    void OnRwFailed() override;

    // Game time of the last free upgrade granted by any button; none yet at the start.
    static std::optional<float> LastGrantedAt() { return _lastGrantedAt.get(); }

private:
    static int RemoteInterval();
    static inline orbit::HeldValue<std::optional<float>> _lastGrantedAt;
};
