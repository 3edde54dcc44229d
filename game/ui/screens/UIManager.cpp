/*
 * Turns level events into screen changes: a reset shows the start screen, a start swaps it for the
 * in-game screen and boosters, and a win swaps those for the win screen. The handlers are bound
 * only while this component is enabled. A reset is also the moment when the rate-us offer is
 * considered and the level buttons are refreshed.
 */
#include "game/ui/screens/UIManager.h"

#include "engine/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/services/InAppReviewController.h"
#include "game/ui/UIObject.h"
#include "game/ui/UIPopUpPanel.h"
#include "game/ui/shop/UINextLevelButton.h"

using namespace orbit;

namespace {
// Lets the scene leave any of the screens unset.
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

void UIManager::OnEnable() {
    EventManager::OnLevelReset.Add(this, &UIManager::OnLevelReset);
    EventManager::OnLevelStart.Add(this, &UIManager::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &UIManager::OnLevelWin);
    EventManager::OnPreviousLevel.Add(this, &UIManager::OnPrevLevel);
}

void UIManager::OnDisable() {
    EventManager::OnLevelReset.Remove(this, &UIManager::OnLevelReset);
    EventManager::OnLevelStart.Remove(this, &UIManager::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &UIManager::OnLevelWin);
    EventManager::OnPreviousLevel.Remove(this, &UIManager::OnPrevLevel);
}

void UIManager::OnLevelReset() {
    RateUsCheck();
    SetActive(_winUI, false);
    SetActive(_startUI, true);
    SetActive(addSystemButton, true);
    // Both buttons are opened at each reset so that they judge the new level afresh; they close
    // themselves where they do not apply.
    if (prevLevelButton) prevLevelButton->Open();
    if (nextLevelButton) nextLevelButton->Open();
    if (UINextLevelButton) UINextLevelButton->CheckButton();
}

void UIManager::OnLevelStart() {
    SetActive(_startUI, false);
    SetActive(_inGameUI, true);
    SetActive(rwButtonsUI, true);
}

void UIManager::OnLevelWin() {
    SetActive(_inGameUI, false);
    SetActive(rwButtonsUI, false);
    SetActive(_winUI, true);
}

// Only hides the play screens; the start screen comes back with OnLevelReset.
void UIManager::OnPrevLevel() {
    SetActive(_inGameUI, false);
    SetActive(rwButtonsUI, false);
}

void UIManager::RateUsCheck() {
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    if (!remote || !remote->rateUsActive) return;
    // With rateUsLevel at 5, levels 1 to 4 stop here, while level 5 and later ones go on.
    if (LevelManager::GetCurrentLevel() < remote->rateUsLevel) return;
    if (Helpers::IsShowedRateUs()) return;
    // The review controller chooses the store's dialog or the game's own panel.
    if (InAppReviewController* review = InAppReviewController::Instance())
        review->ShowRateUs([this] { OpenRateUsPanel(); });
    else
        OpenRateUsPanel();
    // Marked whichever branch ran and whatever the player answered, so later resets stop at the
    // check above.
    Helpers::SetRateUsShowed();
}

void UIManager::OpenRateUsPanel() {
    // In its turn: a card already up ("While you were away") is not covered by a second one.
    if (UIPopUpPanel* card = rateUsPanel ? rateUsPanel->GetComponent<UIPopUpPanel>() : nullptr)
        card->Open();
    else
        SetActive(rateUsPanel, true);
}
