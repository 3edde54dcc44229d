#pragma once
// The away-earnings pop-up's "x2" control: a rewarded advert, with the outcome rules of every
// rewarded button; the reward collects twice the offer.
#include "game/ui/boosters/UIRwButton.h"

class OfflinePanel;

class OfflineDoubleButton : public UIRwButton {
public:
    OfflinePanel* offlinePanel = nullptr;

    void OnRwCompleted() override;
    void OnRwFailed() override {}
};
