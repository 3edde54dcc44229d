#pragma once
// Sits on a priced upgrade button and, while that upgrade is unaffordable, offers it for a watched
// advert: no money is spent and the button's level counter does not move.
#include "game/ui/boosters/UIRwButton.h"

class UIInGameButton;

class FreeRwUpgradeButton : public UIRwButton {
public:
    UIInGameButton* uIInGameButton = nullptr; // the upgrade this offer belongs to

    void OnRwCompleted() override;
    void OnRwFailed() override;

private:
    static int RemoteInterval();
};
