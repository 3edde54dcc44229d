#pragma once
// A watched advert starts the automatic speed boost; the button returns autoBoostButtonFreq
// seconds later.
#include "game/ui/boosters/UIRwButton.h"

class SpeedBoosterButton : public UIRwButton {
public:
    void OnRwCompleted() override;
    void OnRwFailed() override;
};
