#pragma once
// A pedal: each pass presses the look down and lets it spring back to where it rests.
#include "engine/Vector3.h"
#include "game/balls/CircleTriggerController.h"

class PedalController : public CircleTriggerController {
public:
    orbit::Vector3 startPos; // world position of the look, taken on every enable

    void OnCompleteDownAnim(orbit::Transform* ball);

protected:
    void OnEnable() override;
    void OnBallTriggered(orbit::Transform* ball) override;
};
