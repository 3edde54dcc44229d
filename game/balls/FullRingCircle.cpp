/*
 * Poses the spawned effect completely before StartParticle runs it. The doubling applies to the
 * effect's own local scale.
 */
#include "game/balls/FullRingCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void FullRingCircle::PlayIncomeParticle() {
    GameObject* particle = SpawnIncomeParticle();
    if (!particle) return;
    Transform& t = particle->transform();
    t.SetEulerAngles(transform().eulerAngles());
    t.SetLocalScale(t.localScale() * 2.0f);
    StartParticle(*particle);
}
