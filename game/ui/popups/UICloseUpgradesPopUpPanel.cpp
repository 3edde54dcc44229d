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
    ManagerLocator* locator = ManagerLocator::Instance();
    if (!locator) return;
    if (locator->uIManager) locator->uIManager->CloseInGameUI();
    if (locator->interstitialController) locator->interstitialController->StopInter();
}

void UICloseUpgradesPopUpPanel::CloseFromQueue() {
    gameObject().SetActive(false);
    ManagerLocator* locator = ManagerLocator::Instance();
    if (!locator) return;
    if (locator->uIManager) locator->uIManager->OpenInGameUI();
    if (locator->interstitialController) locator->interstitialController->ContinueInter();
}

void UICloseUpgradesPopUpPanel::Close() {
    UIPopUpPanel::Close();
}
