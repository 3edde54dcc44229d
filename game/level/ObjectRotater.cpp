#include "game/level/ObjectRotater.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

void ObjectRotater::OnEnable() {
    startRot = transform().localRotation();
    startLocalEuler = transform().localEulerAngles();
    // Beyond 360 so whole turns are made; each tour ends where it began.
    Tweens::RotateLocal(transform(), startLocalEuler + rotateVector * 360.0f, oneTourDuration,
                        RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void ObjectRotater::OnDisable() {
    Tweens::Kill(transform(), false);
    transform().SetLocalRotation(startRot);
}
