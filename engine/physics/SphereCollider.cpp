/*
 * Encloses the sphere by going its world radius to both sides of the centre.
 */
#include "engine/physics/SphereCollider.h"

namespace orbit {

Bounds SphereCollider::WorldBounds() const {
    Vector3 c = WorldCenter();
    float r = WorldRadius();
    return {{c.x - r, c.y - r, c.z - r}, {c.x + r, c.y + r, c.z + r}};
}

} // namespace orbit
