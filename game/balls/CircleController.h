#pragma once
// A plain ring's reaction: the look's hit animation, while the remote switch allows it.
#include "game/balls/CircleTriggerController.h"

class CircleController : public CircleTriggerController {
protected:
    void OnBallTriggered(orbit::Transform* ball) override;
};
