#pragma once
// Draws one primitive shape with the object's transform. Enabled flag = the component's.
#include "engine/Color.h"
#include "engine/Component.h"

namespace orbit {

enum class PrimitiveShape { Sphere, Cube, Cylinder, Capsule, Torus, Plane, Quad };

class MeshRenderer : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color = Color::White();
    Color emissionColor = Color::Black();  // added light, independent of scene lighting
    float glow = 0.0f;                     // 0 ... 1: strength of a soft halo
};

} // namespace orbit
