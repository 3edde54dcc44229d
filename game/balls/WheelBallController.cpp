/*
 * Picks an animation by the direction the ball system is turning at the moment of the pass, and
 * does nothing without a system controller or an Animator.
 */
#include "game/balls/WheelBallController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "game/balls/BallSystemController.h"

using namespace orbit;

void WheelBallController::OnEnable() {
    BallTriggerController::OnEnable();
    _animator = GetComponent<Animator>();
}

void WheelBallController::OnBallTriggered(BallController* /*ballController*/) {
    BallSystemController* controller = BallSystemController::Instance();
    if (!controller || !_animator) return;
    const int d = controller->GetSystemSpeedDirection(_systemIndex);
    // The number becomes part of the trigger name: direction 1 fires "tr1" and -1 fires "tr-1", so
    // the Animator needs a trigger for each direction.
    _animator->SetTrigger("tr" + std::to_string(d));
}
