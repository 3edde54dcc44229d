/*
 * Starts the income burst with the object's world rotation at call time.
 */
#include "game/balls/WheelBallCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void WheelBallCircle::PlayIncomeParticle() {
    PlayIncomeBurst(transform().rotation());
}
