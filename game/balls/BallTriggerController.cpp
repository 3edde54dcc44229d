/*
 * Looks up the BallTrigger beside it once in Awake, then listens only while enabled. Remove must
 * name the same object and method as Add.
 */
#include "game/balls/BallTriggerController.h"

#include "engine/GameObject.h"
#include "game/balls/BallTrigger.h"

void BallTriggerController::Awake() {
    ballTrigger = GetComponent<BallTrigger>();
}

void BallTriggerController::OnEnable() {
    if (ballTrigger) ballTrigger->OnBallTriggered.Add(this, &BallTriggerController::OnBallTriggered);
}

void BallTriggerController::OnDisable() {
    if (ballTrigger) ballTrigger->OnBallTriggered.Remove(this, &BallTriggerController::OnBallTriggered);
}
