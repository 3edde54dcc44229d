/*
 * Decides when the booster offers appear. At level start it hands the offers enabled in the remote
 * config to UICoroutineManager with their start times, and used or lapsed ones come back through
 * OnClickBoosterButton. Merges go to the last-merged pop-up, with mergedBallsList telling a first
 * merge of a level from a repeat.
 */
#include "game/ui/boosters/UIButtonsManager.h"

#include <algorithm>

#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIObject.h"
#include "game/ui/boosters/LastMergedBallPopUp.h"
#include "game/ui/boosters/UICoroutineManager.h"

namespace {
RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}
::UICoroutineManager* Coroutines() {
    return ManagerLocator::Find(&ManagerLocator::UICoroutineManager);
}
} // namespace

void UIButtonsManager::OnEnable() {
    // OnDisable removes the same three listeners, so a disabled manager is not called and enabling
    // it again does not register them twice.
    EventManager::OnLevelReset.Add(this, &UIButtonsManager::SetLevelSpecificUI);
    EventManager::OnLevelStart.Add(this, &UIButtonsManager::OpenAtStart);
    EventManager::OnBallMerged.Add(this, &UIButtonsManager::OnBallMerged);
}

void UIButtonsManager::OnDisable() {
    EventManager::OnLevelReset.Remove(this, &UIButtonsManager::SetLevelSpecificUI);
    EventManager::OnLevelStart.Remove(this, &UIButtonsManager::OpenAtStart);
    EventManager::OnBallMerged.Remove(this, &UIButtonsManager::OnBallMerged);
}

void UIButtonsManager::OnClickBoosterButton(float openAfterSeconds, UIObject* uIObject) {
    if (!uIObject) return;
    uIObject->Close();
    // The wait runs on the coroutine manager because a closed, inactive element cannot start one
    // itself. If that manager is not found, the element stays closed.
    if (::UICoroutineManager* coroutines = Coroutines())
        coroutines->OpenUIAfterSecoonds(openAfterSeconds, uIObject);
}

void UIButtonsManager::SetLevelSpecificUI() {
    const LevelData* data =
        ManagerLocator::Ask(&ManagerLocator::levelManager, &LevelManager::GetCurrentLevelData,
                            static_cast<const LevelData*>(nullptr));
    if (lastMergedBallPopUp && data) lastMergedBallPopUp->SetBallSprites(*data);
}

void UIButtonsManager::OpenAtStart() {
    // Cleared ahead of the checks below, so each level start makes every ball level count as new,
    // even without a remote config.
    mergedBallsList.clear();
    RemoteConfigManager* remote = Remote();
    ::UICoroutineManager* coroutines = Coroutines();
    if (!remote || !coroutines) return;
    // An offer needs both its remote switch and its linked object; one that lacks either is left
    // out without holding up the others.
    if (remote->autoBoostActive && SpeedBoosterPopUp)
        coroutines->SetUIObjectAtStart(SpeedBoosterPopUp, remote->autoBoostStartTime);
    if (remote->doubleIncomeActive && doubleIncomeButton)
        coroutines->SetUIObjectAtStart(doubleIncomeButton, remote->doubleIncomeStartTime);
    if (remote->specialBallActive && specialBallButton)
        coroutines->SetUIObjectAtStart(specialBallButton, remote->specialBallStartTime);
}

void UIButtonsManager::OnBallMerged(int newBallLevel) {
    RemoteConfigManager* remote = Remote();
    if (newBallLevel < 3 || !remote || !remote->getLastMergedActive) return;
    // Leaving here, or at the check above, records nothing, so the level still counts as a first
    // merge later.
    if (!lastMergedBallPopUp) return;
    // Merges to 3, 4 and 3 again within one level of play give the pop-up twice, then only the
    // button.
    if (std::find(mergedBallsList.begin(), mergedBallsList.end(), newBallLevel) != mergedBallsList.end()) {
        lastMergedBallPopUp->SetButton(newBallLevel, false);
        return;
    }
    lastMergedBallPopUp->SetButton(newBallLevel, true);
    mergedBallsList.push_back(newBallLevel);
}
