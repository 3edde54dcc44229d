#pragma once
// The ball trigger of the special-ball model: its slot is the parent of its parent object.
#include "game/balls/BallTrigger.h"

class SpecialSliceTrigger : public BallTrigger {
protected:
    void OnEnable() override;
};
