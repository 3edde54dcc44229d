/*
 * Fires the trigger "tr" on the Animator of the look it receives; a null look or one without an
 * Animator is passed over.
 */
#include "game/balls/CircleController.h"

#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "game/core/BallServices.h"

using namespace orbit;

void CircleController::OnBallTriggered(Transform* ball) {
    if (!BallServices::IsRingAnimActive() || !ball) return;
    if (auto* animator = ball->gameObject().GetComponent<Animator>()) animator->SetTrigger("tr");
}
