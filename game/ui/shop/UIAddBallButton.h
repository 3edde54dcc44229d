#pragma once
// Adds a level-1 ball to the next ball system with a free slot.
#include "game/ui/shop/UIInGameButton.h"

class UIAddBallButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    const char* BlockedCaption() const override { return "FULL"; }
};
