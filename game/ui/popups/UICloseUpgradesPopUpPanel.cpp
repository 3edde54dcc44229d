/*
 * Lets a pop-up into the queue only during a level, and puts it in place of the in-game screen
 * while it is shown. OpenFromQueue and CloseFromQueue mirror each other, so a change to one needs
 * its counterpart in the other.
 */
#include "game/ui/popups/UICloseUpgradesPopUpPanel.h"

#include "engine/GameObject.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/services/InterstitialController.h"
#include "game/ui/screens/UIManager.h"

void UICloseUpgradesPopUpPanel::Open() {
    // A booster pop-up belongs to a running level; on the start and win screens it is dropped.
    if (!LevelManager::isLevelStarted) return;
    UIPopUpPanel::Open();
}

void UICloseUpgradesPopUpPanel::OpenFromQueue() {
    gameObject().SetActive(true);
    // CloseInGameUI also calls GameManager::SaveAllButton, so this does more than hide the screen.
    ManagerLocator::Tell(&ManagerLocator::uIManager, &UIManager::CloseInGameUI);
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::StopInter);
}

void UICloseUpgradesPopUpPanel::CloseFromQueue() {
    gameObject().SetActive(false);
    ManagerLocator::Tell(&ManagerLocator::uIManager, &UIManager::OpenInGameUI);
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::ContinueInter);
}

void UICloseUpgradesPopUpPanel::Close() {
    UIPopUpPanel::Close();
}
