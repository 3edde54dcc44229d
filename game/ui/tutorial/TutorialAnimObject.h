#pragma once
// A hint that slides endlessly from its rest position (0.5 s, linear, restarting each loop):
// up to y = 80 when isY, else left to x = -240. Put back at rest when disabled.
#include "engine/Component.h"
#include "engine/Vector3.h"

class TutorialAnimObject : public orbit::Component {
public:
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kTargetY = 80.0f;
    static constexpr float kTargetX = -240.0f;

    bool isY = false;         // move vertically when true, horizontally when false
    orbit::Vector3 offsetPos; // the rest position recorded when enabled, (x, y, 0)

    void OnEnable() override;
    void OnDisable() override;
};
