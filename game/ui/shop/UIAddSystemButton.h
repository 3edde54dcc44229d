#pragma once
// Activates the level's next ball system. Hides itself on levels with a single system; the screen
// manager shows it again at every level reset.
#include "game/ui/shop/UIInGameButton.h"

class UIAddSystemButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    const char* BlockedCaption() const override { return "MAX"; }
    bool PricedWhileBlocked() const override { return false; }

    void OnEnable() override;
};
