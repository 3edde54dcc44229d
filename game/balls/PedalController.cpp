/*
 * Answers a pass with two chained tweens: down to local z -2.25, then back to the world position
 * startPos, 0.1 seconds each.
 */
#include "game/balls/PedalController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

void PedalController::OnEnable() {
    // Taken before the base class subscribes, so no pass can move the look before its rest
    // position is known.
    if (transform().childCount() > 0) startPos = transform().GetChild(0)->position();
    CircleTriggerController::OnEnable();
}

void PedalController::OnBallTriggered(Transform* ball) {
    if (!ball) return;
    Tweens::Kill(*ball, false);
    Tweens::MoveLocalZ(*ball, -2.25f, 0.1f).SetEase(Ease::InOutSine).OnComplete([this, ball] {
        OnCompleteDownAnim(ball);
    });
}

void PedalController::OnCompleteDownAnim(Transform* ball) {
    if (!ball) return;
    Tweens::Move(*ball, startPos, 0.1f).SetEase(Ease::OutBack);
}
