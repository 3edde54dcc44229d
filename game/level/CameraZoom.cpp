/*
 * Turns vertical drags into camera steps along a fixed line. Start loads the tuning, subscribes
 * and derives the two end points; OnDrag then moves the camera towards one of them. SetRangeAround
 * can replace both ends later.
 */
#include "game/level/CameraZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/DragGesture.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"

using namespace orbit;

void CameraZoom::Start() {
    // Must come before SetRangeAround below, which works from _zoomRatio.
    if (const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager)) {
        _zoomRatio = remote->systemZoomRatio;
        _zoomSpeed = remote->systemZoomSpeed;
        _zoomThreshold = remote->systemZoomThreshold;
    }
    if (_multiUpdate) {
        _multiUpdate->OnDrag.Add(this, &CameraZoom::OnDrag);
        _subscribed = _multiUpdate;
    }
    if (_cameraTransform) SetRangeAround(_cameraTransform->localPosition());
}

// With p = (0, 10, -20) and ratio 0.1 the ends are (0, 9, -18) and (0, 11, -22).
void CameraZoom::SetRangeAround(const Vector3& p) {
    _closestPosition = p - p * _zoomRatio;
    _mostFarPosition = p + p * _zoomRatio;
}

// The subscription lasts for the component's life; it must not outlive it.
void CameraZoom::OnDestroy() {
    if (_subscribed) _subscribed->OnDrag.Remove(this, &CameraZoom::OnDrag);
    _subscribed = nullptr;
}

void CameraZoom::OnDrag(Vector2 delta) {
    if (std::fabs(delta.y) < _zoomThreshold || !_cameraTransform) return;
    const float s = _zoomSpeed * delta.y;
    const Vector3 target = s >= 0.0f ? _closestPosition : _mostFarPosition;
    // Speed 1, dy 30 and a 0.02 s frame give t = 0.6; the clamp stops a large drag overshooting.
    const float t = std::clamp(std::fabs(s) * Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 q = _cameraTransform->localPosition();
    _cameraTransform->SetLocalPosition(q + (target - q) * t);
}
