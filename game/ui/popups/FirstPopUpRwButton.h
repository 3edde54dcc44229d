#pragma once
// The watch control inside a first-offer pop-up. It stands for a booster button of the main screen:
// its reward is that button's OnRwCompleted (feedback, push-back and analytics happen once, here),
// then the pop-up closes. OnClickNoThanks hands the offer to the main-screen button.
#include "game/ui/boosters/UIRwButton.h"

class FirstPopUpRwButton : public UIRwButton {
public:
    UIObject* popUpPanel = nullptr;       // the pop-up this button sits in
    UIRwButton* mainMenuButton = nullptr; // the main-screen booster it offers

    void OnRwCompleted() override;
    void OnRwFailed() override;
    // The decline control's handler; closing the pop-up is the decline control's own work.
    void OnClickNoThanks();
};
