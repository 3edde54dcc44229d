/*
 * Tilts the look about its local y axis and, once that tween ends, restarts the particle and turns
 * the look back to zero angles.
 */
#include "game/balls/TreadleController.h"

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallSystemController.h"

using namespace orbit;

void TreadleController::OnBallTriggered(Transform* ball) {
    if (!ball) return;
    // Ends a tilt still running from an earlier pass, so two tweens never turn the look at once.
    Tweens::Kill(*ball, false);
    const BallSystemController* controller = BallSystemController::Instance();
    // Without a system controller the direction is 1, giving a tilt of 15 degrees; a direction of
    // -1 gives -15.
    const int d = controller ? controller->GetSystemSpeedDirection(_systemIndex) : 1;
    Tweens::RotateLocal(*ball, Vector3(0.0f, 15.0f * static_cast<float>(d), 0.0f), 0.15f)
        .SetEase(Ease::InOutSine)
        .OnComplete([this, ball] { OnCompleteDownAnim(ball); });
}

void TreadleController::OnCompleteDownAnim(Transform* ball) {
    if (triggerParticle) {
        triggerParticle->Stop();
        triggerParticle->Play();
    }
    if (!ball) return;
    Tweens::RotateLocal(*ball, Vector3(0.0f, 0.0f, 0.0f), 0.15f).SetEase(Ease::OutBack);
}
