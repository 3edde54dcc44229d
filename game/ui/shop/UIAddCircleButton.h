#pragma once
// Shows one more income ring on the next ball system with a hidden ring.
#include <vector>

#include "game/ui/shop/UIInGameButton.h"

class UIAddCircleButton : public UIInGameButton {
public:
    std::vector<float> iconHeights; // scene data; the icon height comes from the level's looks

    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    const char* BlockedCaption() const override { return "MAX"; }
    bool PricedWhileBlocked() const override { return false; }
};
