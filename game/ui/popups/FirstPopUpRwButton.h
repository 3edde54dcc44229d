#pragma once
// The watch control inside a first-offer pop-up. It stands for a booster button of the main screen:
// its reward is that button's OnRwCompleted (feedback, push-back and analytics happen once, here),
// then the pop-up closes. OnClickNoThanks hands the offer to the main-screen button, which comes
// back after its own cool-down (ReturnSeconds), not at once. An advert skipped or failed declines
// the offer as the decline control does: the pop-up is put away instead of standing there again.
#include "game/ui/boosters/UIRwButton.h"

namespace orbit {
class Button;
}

class FirstPopUpRwButton : public UIRwButton {
public:
    UIObject* popUpPanel = nullptr;          // the pop-up this button sits in
    UIRwButton* mainMenuButton = nullptr;    // the main-screen booster it offers
    orbit::Button* declineControl = nullptr; // the pop-up's "No, thanks"

    void OnRwCompleted() override;
    void OnRwFailed() override; // what a tap on the decline control does
    // The decline control's handler; closing the pop-up is the decline control's own work.
    void OnClickNoThanks();
};
