#include "game/core/GameManager.h"

#include "engine/Application.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/RemoteValues.h"
#include "platform/SaveTransaction.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"
#include "platform/WallClock.h"

using namespace orbit;

void GameManager::Awake() {
    orbit::Application::SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::OnEnable() {
    const float interval = static_cast<float>(
        ManagerLocator::Ask(&ManagerLocator::remoteConfigManager, &RemoteConfigManager::saveTimeInterval,
                            RemoteValues::Default(&RemoteConfigManager::saveTimeInterval)));
    // Repeating invokes outlive a disable; without the cancel a re-enable would double the saves.
    CancelInvoke();
    InvokeRepeating([this] { SaveGameState(); }, kFirstSaveDelay, interval);
    // A damaged save.db is replaced by the newest backup at the next start (platform/Database.h).
    InvokeRepeating([] { platform::Storage::Current().Backup(); }, kBackupInterval, kBackupInterval);
}

void GameManager::Start() {
    LoadCurrency();
    if (ManagerLocator::Ask(&ManagerLocator::remoteConfigManager, &RemoteConfigManager::isDebugConsoleActive,
                            false))
        DebugConsoleHost::Console().Initialize();
}

void GameManager::OnApplicationPause(bool /*paused*/) {
    LevelState::WriteUnsaved();
    SaveCurrency();
    SaveMoment();
}

void GameManager::OnApplicationQuit() {
    LevelState::WriteUnsaved();
    SaveCurrency();
    SaveMoment();
}

bool GameManager::IsNewUser() const {
    // Both conditions must hold: at level 1, 2999 money still counts as new and 3000 does not.
    return LevelState::GetCurrentLevel() == 1 && CurrencyManager::CurrentCurrency() < 3000;
}

void GameManager::SaveGameState() {
    ++_saveCount;
    // Opened ahead of the first write, so what OnSaveGameState subscribers store during Invoke
    // falls into the same commit as the money and the buttons.
    platform::SaveTransaction save;
    LevelState::WriteUnsaved();
    SaveCurrency();
    if (EventManager::OnSaveGameState.HasSubscribers()) EventManager::OnSaveGameState.Invoke();
    SaveAllButton();
    SaveMoment();
    // WriteUnsaved cannot note the carrying save while the transaction is open, so that is done
    // here after the commit. A failed commit notes nothing.
    if (save.Commit()) LevelState::SaveCommitted();
}

void GameManager::OnPurchase() {
    if (_purchaseSaved) return;
    _purchaseSaved = true;
    StartCoroutine(SaveInTheNextFrame());
}

orbit::Routine GameManager::SaveInTheNextFrame() {
    // In the frame, not inside the tap: what the taps around it spent is in the same save.
    co_await orbit::NextFrame();
    SaveGameState();
}

void GameManager::SaveAllButton() {
    for (ISavedButton* button : inGameButtons)
        if (button) button->SaveState();
}

void GameManager::SaveMoment() {
    if (!_loaded) return;
    // Only the away earnings read it; with them off the save stays as it always was.
    if (!ManagerLocator::Ask(&ManagerLocator::remoteConfigManager, &RemoteConfigManager::offlineIncomeActive,
                             false))
        return;
    platform::StoredSettings::SetLong(kLastSaveTimeKey, platform::WallClock::NowUtcSeconds());
}

void GameManager::LoadCurrency() {
    if (Helpers::IsLevelSystemLoadActive())
        CurrencyManager::LoadLevelCurrency();
    else
        CurrencyManager::LoadCurrency();
    _loaded = true;
}

void GameManager::SaveCurrency() {
    if (!_loaded) return;
    if (Helpers::IsLevelSystemSwitchOn())
        CurrencyManager::SaveLevelCurrency();
    else
        CurrencyManager::SaveCurrency();
}
