/*
 * Applies the linked upgrade once the advert is rewarded, then closes the offer.
 */
#include "game/ui/FreeRwUpgradeButton.h"

#include "game/ui/UIInGameButton.h"

void FreeRwUpgradeButton::OnRwCompleted() {
    if (uIInGameButton) uIInGameButton->ExternalApplyUpgrade();
    Close();
}

void FreeRwUpgradeButton::OnRwFailed() {}
