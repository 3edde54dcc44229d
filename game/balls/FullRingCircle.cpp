/*
 * Gives PlayIncomeBurst the ring's own world rotation and a factor of 2.
 */
#include "game/balls/FullRingCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void FullRingCircle::PlayIncomeParticle() {
    PlayIncomeBurst(Quaternion::Euler(transform().eulerAngles()), 2.0f);
}
