#pragma once
// A watched advert starts the automatic speed boost; the button returns autoBoostButtonFreq
// seconds later, and as long after a declined offer.
#include "game/ui/boosters/UIRwButton.h"

class SpeedBoosterButton : public UIRwButton {
public:
    void OnRwCompleted() override;
    void OnRwFailed() override;
    float ReturnSeconds() const override; // autoBoostButtonFreq
};
