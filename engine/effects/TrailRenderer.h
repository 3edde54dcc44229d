#pragma once
// A trail behind a moving object: while enabled and emitting it records the object's world
// position each frame (at most maxPoints, the oldest dropped) and forgets points older than `time`.
// Disabling it clears the trail.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace orbit {

class TrailRenderer : public Component {
public:
    static constexpr int kMaxPoints = 64;

    float time = 0.4f; // seconds a point stays
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color color = Color::White();
    bool emitting = true;

    struct Point {
        Vector3 position;
        float at; // scaled time
    };
    // Points oldest first.
    int pointCount() const { return _count; }
    const Point& point(int i) const { return _points[(_head + i) % kMaxPoints]; }
    void Clear();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Point _points[kMaxPoints];
    int _head = 0;
    int _count = 0;
};

} // namespace orbit
