#include "game/balls/PlaneCircle.h"

#include "engine/GameObject.h"

using namespace orbit;

void PlaneCircle::PlayIncomeParticle() {
    const Vector3 e = transform().eulerAngles();
    // Only a ring turned exactly half round about its vertical axis lays its effect the other way.
    if (e.y == 180.0f)
        PlayIncomeBurst(Quaternion::Euler(270.0f - e.x, 0.0f, -e.z));
    else
        PlayIncomeBurst(Quaternion::Euler(e.x + 90.0f, 0.0f, e.z));
}
