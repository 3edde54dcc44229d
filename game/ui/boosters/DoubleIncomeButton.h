#pragma once
// Timed offer: a watched advert doubles all income for the remote doubleIncomeDuration. Used or
// lapsed, the offer returns doubleIncomeFreq seconds later.
#include "game/ui/boosters/TimedUIRwButton.h"

class DoubleIncomeButton : public TimedUIRwButton {
public:
    void SetTime() override;
    void OnRwCompleted() override;
    void OnRwFailed() override;

protected:
    void OnTimeEnded() override;
};
