#include "game/balls/PlaneCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void PlaneCircle::PlayIncomeParticle() {
    GameObject* particle = SpawnIncomeParticle();
    if (!particle) return;
    const Vector3 e = transform().eulerAngles();
    // Only a ring turned exactly half round about its vertical axis lays its effect the other way.
    if (e.y == 180.0f)
        particle->transform().SetEulerAngles(Vector3(270.0f - e.x, 0.0f, -e.z));
    else
        particle->transform().SetEulerAngles(Vector3(e.x + 90.0f, 0.0f, e.z));
    StartParticle(*particle);
}
