#pragma once
// Draws one primitive shape with the object's transform. Enabled flag = the component's.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace orbit {

enum class PrimitiveShape { Sphere, Cube, Cylinder, Capsule, Torus, Plane, Quad };

// Half the size of a shape's mesh along its own axes, at scale 1 (the sizes the window's mesh library
// builds): what framing and measuring tools take a shape to cover.
constexpr Vector3 PrimitiveHalfExtents(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Capsule:
        return {0.5f, 1.0f, 0.5f};
    case PrimitiveShape::Torus:
        return {0.6f, 0.1f, 0.6f};
    case PrimitiveShape::Plane:
        return {5.0f, 0.0f, 5.0f};
    case PrimitiveShape::Quad:
        return {0.5f, 0.5f, 0.0f};
    default:
        return {0.5f, 0.5f, 0.5f};
    }
}

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::White();
    Color emissionColor = Color::Black(); // added light, independent of scene lighting
    float glow = 0.0f;                    // 0 ... 1: strength of a soft halo
};

} // namespace orbit
