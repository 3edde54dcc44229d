#pragma once
// Turns its object endlessly while enabled: rotateVector whole turns per tour about the local axes,
// one tour every oneTourDuration seconds. Disabled, it snaps back to the rotation it had when enabled.
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

class ObjectRotater : public orbit::Component {
public:
    orbit::Vector3 rotateVector{1.0f, 0.0f, 0.0f}; // full turns per tour about local x, y, z
    float oneTourDuration = 4.5f;                  // seconds per tour
    orbit::Quaternion startRot;                    // local rotation when enabled
    orbit::Vector3 startLocalEuler;                // local Euler angles when enabled

    void OnEnable() override;
    void OnDisable() override;
};
