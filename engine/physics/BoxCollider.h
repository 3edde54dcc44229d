#pragma once
// A box in the object's space: oriented by the object's world rotation, sized by its world scale.
#include "engine/Quaternion.h"
#include "engine/physics/Collider.h"

namespace orbit {

// A box in world space: centre, unit axes and half extents along them.
struct OrientedBox {
    Vector3 center;
    Vector3 axis[3];
    Vector3 halfExtents;
};

class BoxCollider : public Collider {
public:
    Vector3 center;                // = (0, 0, 0)  local centre
    Vector3 size = Vector3::One(); // local size

    OrientedBox WorldBox() const;
    Bounds WorldBounds() const override;
};

} // namespace orbit
