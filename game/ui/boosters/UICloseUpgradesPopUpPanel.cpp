/*
 * Shows a pop-up only while a level runs and puts it away when that level ends. The condition is
 * checked in Open and again in OpenFromQueue, since a level can stop between the two. OnEnable and
 * OnDisable limit the level-end listening to the time the object is enabled.
 */
#include "game/ui/boosters/UICloseUpgradesPopUpPanel.h"

#include "engine/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/services/InterstitialController.h"
#include "game/ui/UIPopUpManager.h"

void UICloseUpgradesPopUpPanel::Open() {
    // A booster pop-up belongs to a running level; on the start and win screens it is dropped.
    if (!LevelManager::isLevelStarted) return;
    UIPopUpPanel::Open();
}

void UICloseUpgradesPopUpPanel::OpenFromQueue() {
    if (!LevelManager::isLevelStarted) {
        // Its level ended while it waited behind another card.
        ManagerLocator::Tell(&ManagerLocator::UIPopUpManager, &UIPopUpManager::Dequeue);
        return;
    }
    gameObject().SetActive(true);
    ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::SaveAllButton);
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::StopInter);
}

// The active check has to come before the hide: a panel that OpenFromQueue refused never called
// StopInter, so it must not call ContinueInter either.
void UICloseUpgradesPopUpPanel::CloseFromQueue() {
    if (!gameObject().activeSelf()) return; // dropped unseen: it held nothing
    gameObject().SetActive(false);
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::ContinueInter);
}

void UICloseUpgradesPopUpPanel::Close() {
    UIPopUpPanel::Close();
}

void UICloseUpgradesPopUpPanel::OnEnable() {
    EventManager::OnLevelWin.Add(this, &UICloseUpgradesPopUpPanel::OnLevelOver);
    EventManager::OnPreviousLevel.Add(this, &UICloseUpgradesPopUpPanel::OnLevelOver);
}

void UICloseUpgradesPopUpPanel::OnDisable() {
    EventManager::OnLevelWin.Remove(this, &UICloseUpgradesPopUpPanel::OnLevelOver);
    EventManager::OnPreviousLevel.Remove(this, &UICloseUpgradesPopUpPanel::OnLevelOver);
}

// Closes only when this panel heads the queue. Close takes the head off, so calling it while
// another card is shown would put that card away instead.
void UICloseUpgradesPopUpPanel::OnLevelOver() {
    const ::UIPopUpManager* queue = ManagerLocator::Find(&ManagerLocator::UIPopUpManager);
    if (queue && queue->head() == this) Close();
}
