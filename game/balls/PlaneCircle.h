#pragma once
// A flat ring whose income effect is laid at right angles to the ring.
#include "game/balls/BallCircle.h"

class PlaneCircle : public BallCircle {
protected:
    void PlayIncomeParticle() override;
};
