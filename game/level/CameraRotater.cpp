/*
 * Takes drag reports from input and passes the ones that are wide enough on to the view. Start
 * hooks OnDrag up and replaces the scene's tuning when a remote config manager is found; OnDestroy
 * unhooks it.
 */
#include "game/level/CameraRotater.h"

#include <cmath>

#include "engine/input/DragGesture.h"
#include "engine/input/ManualRotateGesture.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"

using namespace orbit;

void CameraRotater::Start() {
    if (_multiUpdate) {
        _multiUpdate->OnDrag.Add(this, &CameraRotater::OnDrag);
        // Remembers the object actually subscribed to, so OnDestroy unsubscribes there even if the
        // public _multiUpdate is reassigned.
        _subscribed = _multiUpdate;
    }
    if (const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager)) {
        _rotateSpeed = remote->systemRotateSpeed;
        _rotateThreshold = remote->systemRotateThreshold;
    }
}

// The subscription lasts for the component's life; it must not outlive it.
void CameraRotater::OnDestroy() {
    if (_subscribed) _subscribed->OnDrag.Remove(this, &CameraRotater::OnDrag);
    _subscribed = nullptr;
}

void CameraRotater::OnDrag(Vector2 delta) {
    if (std::fabs(delta.x) < _rotateThreshold) return;
    // Only dx is scaled.
    if (_manualRotate) _manualRotate->Rotate(Vector2(_rotateSpeed * delta.x, delta.y));
}
