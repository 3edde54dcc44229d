#include "game/ui/popups/FirstPopUpRwButton.h"

void FirstPopUpRwButton::OnRwCompleted() {
    // The main-screen button's reward only: feedback, push-back and analytics were this button's.
    if (mainMenuButton) mainMenuButton->OnRwCompleted();
    if (popUpPanel) popUpPanel->Close();
}

void FirstPopUpRwButton::OnRwFailed() {}

void FirstPopUpRwButton::OnClickNoThanks() {
    if (mainMenuButton) mainMenuButton->Open();
}
