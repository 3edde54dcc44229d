#pragma once
// A slot whose ball has no rope at all.
#include "game/balls/BallController.h"

class RopelessBallController : public BallController {
protected:
    void EnableRope() override {}
    void DisableRope() override {}
};
