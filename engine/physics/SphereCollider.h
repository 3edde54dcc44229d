#pragma once
// A sphere in the object's space: the centre follows the transform, the radius is scaled by the
// largest axis of the object's world (lossy) scale.
#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/Collider.h"

namespace orbit {

class SphereCollider : public Collider {
public:
    Vector3 center;      // = (0, 0, 0)  local centre
    float radius = 0.5f; // local radius
    // A hint, set before the collider first runs: an ancestor whose spin about its own z axis
    // carries this sphere round a circle while everything between them stays put (a ball on an arm
    // about a hub). The contacts then find its meetings with still colliders by its angle on the
    // circle, with the same outcome as the full test; a wrong hint only costs the usual time.
    const Transform* orbitPivot = nullptr;

    // Inline: the contacts measure every moving sphere each frame.
    Vector3 WorldCenter() const { return transform().TransformPoint(center); }
    float WorldRadius() const {
        const Vector3 s = transform().lossyScale();
        return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    Bounds WorldBounds() const override;
};

} // namespace orbit
