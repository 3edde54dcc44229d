#pragma once
// A ring whose income effect takes the ring's world angles and twice its scale.
#include "game/balls/BallCircle.h"

class FullRingCircle : public BallCircle {
protected:
    void PlayIncomeParticle() override;
};
