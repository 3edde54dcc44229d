#pragma once
// A wheel slot whose income effect takes the ring's world rotation.
#include "game/balls/BallCircle.h"

class WheelBallCircle : public BallCircle {
protected:
    void PlayIncomeParticle() override;
};
