#pragma once
// Two controls that scale the engine's global time scale.
#include "engine/Component.h"

class BallSpeedAdjuster : public orbit::Component {
public:
    float _speedIncreaseFactor = 2.0f; // editor value

    void IncreaseSpeed();
    void DecreaseSpeed();
};
