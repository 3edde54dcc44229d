/*
 * Applies the linked upgrade after a rewarded advert and closes itself; without a reward the offer
 * stays open.
 */
#include "game/ui/boosters/FreeRwUpgradeButton.h"

#include "game/ui/shop/UIInGameButton.h"

void FreeRwUpgradeButton::OnRwCompleted() {
    if (uIInGameButton) uIInGameButton->ExternalApplyUpgrade();
    Close();
}

void FreeRwUpgradeButton::OnRwFailed() {}
