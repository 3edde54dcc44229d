/*
 * Compares the sign of the world z with the stored one every frame and raises its event on a
 * difference. The stored sign starts at -1, so an object that begins at positive z reports on its
 * first update.
 */
#include "game/balls/BallSpeedDirectionChanger.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Transform.h"

using namespace orbit;

int BallSpeedDirectionChanger::GetSign(float value) const {
    return static_cast<int>(std::lround(Mathf::Sign(value)));
}

void BallSpeedDirectionChanger::Update() {
    const int sign = GetSign(transform().position().z);
    if (sign == _lastPositionSign) return;
    // Stored before the event goes out, so a handler that asks for lastPositionSign already gets
    // the new side.
    _lastPositionSign = -_lastPositionSign;
    if (OnSpeedDirectionChange.HasSubscribers()) OnSpeedDirectionChange.Invoke();
}
