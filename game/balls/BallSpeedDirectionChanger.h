#pragma once
// Rides on a swinging system and reports each time its world z changes sign.
#include "engine/Component.h"
#include "engine/Event.h"

class BallSpeedDirectionChanger : public orbit::Component {
public:
    orbit::Event<> OnSpeedDirectionChange;

    int lastPositionSign() const { return _lastPositionSign; }

    // Engine calls.
    void Update() override;

private:
    int GetSign(float value) const;

    int _lastPositionSign = -1; // last reported sign of the world z
};
