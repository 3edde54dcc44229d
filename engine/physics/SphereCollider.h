#pragma once
// A sphere in the object's space: the centre follows the transform, the radius is scaled by the
// largest axis of the object's world (lossy) scale.
#include "engine/physics/Collider.h"

namespace orbit {

class SphereCollider : public Collider {
public:
    Vector3 center;      // = (0, 0, 0)  local centre
    float radius = 0.5f; // local radius

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    Bounds WorldBounds() const override;
};

} // namespace orbit
