#pragma once
// Moves the camera nearer or farther with vertical drags, within a range fixed once before the first
// frame: the start position times (1 -/+ ratio), along the line through the parent's origin. Each
// step moves a fraction of the way to the end of the range, so the camera never passes it.
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace orbit {
class DragGesture;
class Transform;
} // namespace orbit

class CameraZoom : public orbit::Component {
public:
    // Scene data.
    orbit::Transform*& cameraTransform() { return _cameraTransform; }
    orbit::Transform* cameraTransform() const { return _cameraTransform; }
    orbit::DragGesture*& multiUpdate() { return _multiUpdate; }
    orbit::DragGesture* multiUpdate() const { return _multiUpdate; }
    float& zoomRatio() { return _zoomRatio; }
    float zoomRatio() const { return _zoomRatio; }
    orbit::Vector3& closestPosition() { return _closestPosition; }
    const orbit::Vector3& closestPosition() const { return _closestPosition; }
    orbit::Vector3& mostFarPosition() { return _mostFarPosition; }
    const orbit::Vector3& mostFarPosition() const { return _mostFarPosition; }

    void Start() override;
    void OnDestroy() override;

    void OnDrag(orbit::Vector2 delta);
    // The range about a new start position (local), as Start takes it; the camera framing calls it.
    void SetRangeAround(const orbit::Vector3& localPosition);

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::Transform* _cameraTransform = nullptr; // the camera or its holder
    orbit::DragGesture* _multiUpdate = nullptr;   // the drag report followed
    float _zoomRatio = 0.1f;                      // remote systemZoomRatio
    float _zoomSpeed = 1.0f;                      // remote systemZoomSpeed
    float _zoomThreshold = 3.0f;     // remote systemZoomThreshold: smallest |dy| per frame that zooms
    orbit::Vector3 _closestPosition; // local
    orbit::Vector3 _mostFarPosition; // local

    orbit::DragGesture* _subscribed = nullptr;
};
