/*
 * Ties a ring reaction to the BallCircle on its own object for as long as it is enabled. The
 * subscribed method is virtual, so the derived class's override answers.
 */
#include "game/balls/CircleTriggerController.h"

#include "engine/GameObject.h"
#include "game/balls/BallCircle.h"

void CircleTriggerController::Awake() {
    ballCircle = GetComponent<BallCircle>();
}

void CircleTriggerController::OnEnable() {
    if (ballCircle) ballCircle->OnCircleTriggered.Add(this, &CircleTriggerController::OnBallTriggered);
}

void CircleTriggerController::OnDisable() {
    if (ballCircle) ballCircle->OnCircleTriggered.Remove(this, &CircleTriggerController::OnBallTriggered);
}
