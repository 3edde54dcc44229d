#pragma once
// A wheel ball's reaction: fires the animation trigger of the system's current direction.
#include "game/balls/BallTriggerController.h"

namespace orbit {
class Animator;
}

class WheelBallController : public BallTriggerController {
protected:
    void OnEnable() override;
    void OnBallTriggered(BallController* ballController) override;

private:
    orbit::Animator* _animator = nullptr;
};
