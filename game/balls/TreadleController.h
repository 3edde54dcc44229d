#pragma once
// A treadle: each pass tilts the look the way the system turns, then rocks it back.
#include "game/balls/CircleTriggerController.h"

namespace orbit {
class ParticleSystem;
}

class TreadleController : public CircleTriggerController {
public:
    orbit::ParticleSystem* triggerParticle = nullptr; // editor value

    void OnCompleteDownAnim(orbit::Transform* ball);

protected:
    void OnBallTriggered(orbit::Transform* ball) override;
};
