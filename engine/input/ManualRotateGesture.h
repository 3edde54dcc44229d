#pragma once
// Turns a target by a 2D amount about two axes: amount.x times xMultiplier degrees about xAxis,
// then amount.y times yMultiplier degrees about yAxis. By default the horizontal turn is about the
// world's up and the vertical one about the target's own right, so a camera holder orbiting a
// centre yaws level and pitches about its own side, and never rolls.
// The vertical turn can be limited to a range of accumulated degrees (a camera that must not tip
// over). A disabled (or inactive) component does not turn anything.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace orbit {

class ManualRotateGesture : public Component {
public:
    Transform* target = nullptr;      // null: this object's transform
    Vector3 xAxis = Vector3::Up();    // turned by the horizontal amount
    Vector3 yAxis = Vector3::Right(); // turned by the vertical amount
    float xMultiplier = 1.0f;         // degrees per unit of amount.x
    float yMultiplier = 0.0f;         // degrees per unit of amount.y (0: no vertical turn)
    Space xSpace = Space::World;
    Space ySpace = Space::Self;
    bool limitY = false;
    float minY = -80.0f; // accumulated vertical degrees, when limitY
    float maxY = 80.0f;

    // Returns whether anything turned.
    bool Rotate(const Vector2& amount);
    // Accumulated degrees of the vertical turn since creation.
    float accumulatedY() const { return _accumulatedY; }
    Transform& targetTransform() const { return target ? *target : transform(); }

private:
    float _accumulatedY = 0.0f;
};

} // namespace orbit
