#pragma once
// Turns the view with horizontal drags: each frame's drag delta at or above the threshold turns the
// manual-rotate component by (speed x dx, dy).
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace orbit {
class DragGesture;
class ManualRotateGesture;
} // namespace orbit

class CameraRotater : public orbit::Component {
public:
    // Scene data.
    orbit::ManualRotateGesture*& manualRotate() { return _manualRotate; }
    orbit::ManualRotateGesture* manualRotate() const { return _manualRotate; }
    orbit::DragGesture*& multiUpdate() { return _multiUpdate; }
    orbit::DragGesture* multiUpdate() const { return _multiUpdate; }
    float& rotateSpeed() { return _rotateSpeed; }
    float rotateSpeed() const { return _rotateSpeed; }
    float& rotateThreshold() { return _rotateThreshold; }
    float rotateThreshold() const { return _rotateThreshold; }

    void Start() override;
    void OnDestroy() override;

    void OnDrag(orbit::Vector2 delta);

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::ManualRotateGesture* _manualRotate = nullptr; // turns the view
    orbit::DragGesture* _multiUpdate = nullptr;          // the drag report followed
    float _rotateSpeed = 1.0f;                           // remote systemRotateSpeed
    float _rotateThreshold = 3.0f; // remote systemRotateThreshold: smallest |dx| per frame that turns

    orbit::DragGesture* _subscribed = nullptr;
};
