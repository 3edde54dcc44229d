#pragma once
// Merges balls of equal level in the next ball system that has a pair.
#include "game/ui/shop/UIInGameButton.h"

class UIMergeButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    const char* BlockedCaption() const override { return "NO MATCH"; }
};
