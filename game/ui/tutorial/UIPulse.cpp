/*
 * Runs an endless scale tween while enabled, resetting the scale at both ends.
 */
#include "game/ui/tutorial/UIPulse.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

void UIPulse::OnEnable() {
    transform().SetLocalScale(Vector3::One());
    // Each leg takes half the period: 0.45 s out and 0.45 s back for 0.9.
    Tweens::Scale(transform(), strength, period * 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void UIPulse::OnDisable() {
    Tweens::Kill(transform());
    transform().SetLocalScale(Vector3::One());
}
