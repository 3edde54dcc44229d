/*
 * Builds the oriented box from the transform, then derives from it the axis-aligned bounds that
 * enclose it.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/Transform.h"

namespace orbit {

OrientedBox BoxCollider::WorldBox() const {
    const Transform& t = transform();
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale();
    OrientedBox box;
    box.center = t.TransformPoint(center);
    box.axis[0] = q * Vector3::Right();
    box.axis[1] = q * Vector3::Up();
    box.axis[2] = q * Vector3::Forward();
    // fabs keeps the extents non-negative when the scale mirrors the object.
    box.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                       std::fabs(size.z * s.z) * 0.5f};
    return box;
}

Bounds BoxCollider::WorldBounds() const {
    OrientedBox b = WorldBox();
    Vector3 e;
    // Sums how far each box axis reaches along world axis i: a unit cube turned 45 degrees about
    // up extends about 0.707 in x.
    for (int i = 0; i < 3; ++i)
        e[i] = std::fabs(b.axis[0][i]) * b.halfExtents.x + std::fabs(b.axis[1][i]) * b.halfExtents.y +
               std::fabs(b.axis[2][i]) * b.halfExtents.z;
    return {b.center - e, b.center + e};
}

} // namespace orbit
