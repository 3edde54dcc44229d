/*
 * Turns the spawned effect before StartParticle runs it; when nothing was spawned, the call ends
 * there.
 */
#include "game/balls/WheelBallCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void WheelBallCircle::PlayIncomeParticle() {
    GameObject* particle = SpawnIncomeParticle();
    if (!particle) return;
    particle->transform().SetRotation(transform().rotation());
    StartParticle(*particle);
}
