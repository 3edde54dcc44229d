#pragma once
// Adds a level-1 ball to the next ball system with a free slot.
#include "game/ui/shop/UIInGameButton.h"

class UIAddBallButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    // "FULL", but nothing while a merge plays: the merge frees slots and changes the matches.
    const char* BlockedCaption() const override;
};
