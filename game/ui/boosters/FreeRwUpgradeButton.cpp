#include "game/ui/boosters/FreeRwUpgradeButton.h"

#include "engine/Time.h"
#include "game/ui/shop/UIInGameButton.h"

void FreeRwUpgradeButton::OnRwCompleted() {
    if (uIInGameButton && uIInGameButton->ExternalApplyUpgrade()) _lastGrantedAt = orbit::Time::time();
    Close();
}

void FreeRwUpgradeButton::OnRwFailed() {}
