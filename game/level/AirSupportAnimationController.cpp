/*
 * Starts the tweens for arriving, idling and returning, all in the parent's space, and gives the
 * caller one tween of each phase to follow.
 */
#include "game/level/AirSupportAnimationController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

Tween AirSupportAnimationController::StartArriveAnimation() {
    Transform& t = transform();
    Tweens::RotateLocal(t, Vector3(-5.0f, 10.0f, 25.0f), 0.1f, RotateMode::Fast);
    Tweens::MoveLocal(t, Vector3(0.0f, 0.0f, 0.0f), arriveAnimDuration).SetEase(arriveAnimEase);
    return Tweens::RotateLocal(t, _idleRotation, arriveAnimDuration, RotateMode::Fast);
}

Tween AirSupportAnimationController::StartIdleAnimation() {
    _idleAnim =
        Tweens::PathLocal(transform(), path, kIdlePassSeconds, pathType, pathMode, kIdlePathResolution)
            .SetEase(idleEaseType)
            .SetLoops(-1, LoopType::Restart);
    return _idleAnim;
}

Tween AirSupportAnimationController::StartReturnAnimation() {
    Transform& t = transform();
    // The turn ends before the move does: with a duration of 3 seconds it takes 2.
    Tweens::RotateLocal(t, _returnRotation, returnAnimDuration / 1.5f, RotateMode::Fast);
    // Only z changes sign, so a start at (3, 4, -20) leads to an exit at (3, 4, 20).
    return Tweens::MoveLocal(t, Vector3(_startPos.x, _startPos.y, -_startPos.z), returnAnimDuration);
}

// A second call undoes the first. The start methods read these fields when called, so mirror
// before starting them.
void AirSupportAnimationController::MirrorAnimations() {
    _startPos.x = -_startPos.x;
    _idleRotation.y = -_idleRotation.y;
    _returnRotation.y = -_returnRotation.y;
}
