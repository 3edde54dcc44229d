#pragma once
// Merges balls of equal level in the next ball system that has a pair.
#include "game/ui/shop/UIInGameButton.h"

class UIMergeButton : public UIInGameButton {
public:
    bool IsUpgradeApplicable() override;
    void ApplyUpgrade() override;
    std::int32_t GetCurrentPrice() override;
    // "NO MATCH", but nothing while a merge plays: the merge frees slots and changes the matches.
    const char* BlockedCaption() const override;
};
