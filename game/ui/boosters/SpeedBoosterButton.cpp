#include "game/ui/boosters/SpeedBoosterButton.h"

#include "game/balls/BallSpeedBoost.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/boosters/UIButtonsManager.h"

void SpeedBoosterButton::OnRwCompleted() {
    ManagerLocator* locator = ManagerLocator::Instance();
    if (!locator) return;
    if (locator->ballSpeedBoostManager) locator->ballSpeedBoostManager->StartAutoSpeedBoost();
    if (uIButtonsManager && locator->remoteConfigManager)
        uIButtonsManager->OnClickBoosterButton(locator->remoteConfigManager->autoBoostButtonFreq, this);
}

void SpeedBoosterButton::OnRwFailed() {}
