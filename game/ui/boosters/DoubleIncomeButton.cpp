/*
 * Turns a granted reward into an OnDoubleIncome event that carries the boost's length. Reward and
 * expiry both send the button into its cool-down through UIButtonsManager, and both need the
 * remote configuration for their numbers.
 */
#include "game/ui/boosters/DoubleIncomeButton.h"

#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/boosters/UIButtonsManager.h"

namespace {
RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}
} // namespace

void DoubleIncomeButton::SetTime() {
    // Without the remote configuration `duration` keeps the value it had.
    if (RemoteConfigManager* remote = Remote()) duration = remote->doubleIncomeActiveTime;
}

void DoubleIncomeButton::OnRwCompleted() {
    RemoteConfigManager* remote = Remote();
    if (remote && EventManager::OnDoubleIncome.HasSubscribers())
        EventManager::OnDoubleIncome.Invoke(remote->doubleIncomeDuration);
    if (uIButtonsManager && remote) uIButtonsManager->OnClickBoosterButton(remote->doubleIncomeFreq, this);
}

void DoubleIncomeButton::OnRwFailed() {}

void DoubleIncomeButton::OnTimeEnded() {
    RemoteConfigManager* remote = Remote();
    // Replaces the base's plain Close: this call closes the button and also queues its return.
    if (uIButtonsManager && remote) uIButtonsManager->OnClickBoosterButton(remote->doubleIncomeFreq, this);
}
