#pragma once
// Two controls that scale the engine's global time scale.
#include "engine/Component.h"

class BallSpeedAdjuster : public orbit::Component {
public:
    float& speedIncreaseFactor() { return _speedIncreaseFactor; }
    float speedIncreaseFactor() const { return _speedIncreaseFactor; }

    void IncreaseSpeed();
    void DecreaseSpeed();

private:
    // Editor values: the scene's builder sets them through the accessors above.
    float _speedIncreaseFactor = 2.0f; // editor value
};
