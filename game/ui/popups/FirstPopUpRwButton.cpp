/*
 * Passes the outcome of the pop-up's advert on to the main-screen button, as its reward or,
 * through the decline control, as an offer for later.
 */
#include "game/ui/popups/FirstPopUpRwButton.h"

#include "engine/ui/Button.h"
#include "game/ui/boosters/UIButtonsManager.h"

using namespace orbit;

void FirstPopUpRwButton::OnRwCompleted() {
    // The main-screen button's reward only: feedback, push-back and analytics were this button's.
    if (mainMenuButton) mainMenuButton->OnRwCompleted();
    if (popUpPanel) popUpPanel->Close();
}

void FirstPopUpRwButton::OnRwFailed() {
    if (declineControl) declineControl->onClick.Invoke();
}

void FirstPopUpRwButton::OnClickNoThanks() {
    if (!mainMenuButton) return;
    const float wait = mainMenuButton->ReturnSeconds();
    // With no cool-down, or no manager to schedule one, the main-screen button opens at once.
    if (wait > 0.0f && uIButtonsManager)
        uIButtonsManager->OnClickBoosterButton(wait, mainMenuButton);
    else
        mainMenuButton->Open();
}
