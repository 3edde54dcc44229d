/*
 * Starts the automatic boost after a completed advert, then lets UIButtonsManager close the button
 * and bring it back after ReturnSeconds.
 */
#include "game/ui/boosters/SpeedBoosterButton.h"

#include "game/balls/BallSpeedBoost.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/boosters/UIButtonsManager.h"

void SpeedBoosterButton::OnRwCompleted() {
    ManagerLocator::Tell(&ManagerLocator::ballSpeedBoostManager, &BallSpeedBoost::StartAutoSpeedBoost);
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    // Skipped without a remote config, so the 0 that ReturnSeconds falls back to does not reopen
    // the button at once here.
    if (uIButtonsManager && remote) uIButtonsManager->OnClickBoosterButton(ReturnSeconds(), this);
}

float SpeedBoosterButton::ReturnSeconds() const {
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    return remote ? remote->autoBoostButtonFreq : 0.0f;
}

void SpeedBoosterButton::OnRwFailed() {}
