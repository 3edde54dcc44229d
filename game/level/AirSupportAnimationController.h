#pragma once
// A flying decoration: arrives from _startPos to the local origin, hovers along a path, and leaves
// to _startPos mirrored in depth. MirrorAnimations flips the next run left to right.
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

class AirSupportAnimationController : public orbit::Component {
public:
    static constexpr float kIdlePassSeconds = 8.0f;
    static constexpr int kIdlePathResolution = 10;

    // Scene data.
    orbit::Vector3& startPos() { return _startPos; }
    const orbit::Vector3& startPos() const { return _startPos; }
    orbit::Vector3& idleRotation() { return _idleRotation; }
    const orbit::Vector3& idleRotation() const { return _idleRotation; }
    orbit::Vector3& returnRotation() { return _returnRotation; }
    const orbit::Vector3& returnRotation() const { return _returnRotation; }
    orbit::Tween& idleAnim() { return _idleAnim; }
    const orbit::Tween& idleAnim() const { return _idleAnim; }
    float arriveAnimDuration = 1.5f;
    orbit::Ease arriveAnimEase = orbit::Ease::OutQuad;
    std::vector<orbit::Vector3> path; // hover path, local space
    orbit::PathType pathType = orbit::PathType::CatmullRom;
    orbit::PathMode pathMode = orbit::PathMode::Full3D;
    orbit::Ease idleEaseType = orbit::Ease::Linear;
    float returnAnimDuration = 1.5f;

    orbit::Vector3 GetStartPosition() const { return _startPos; }
    orbit::Tween StartArriveAnimation();
    orbit::Tween StartIdleAnimation();
    orbit::Tween StartReturnAnimation();
    void MirrorAnimations();

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::Vector3 _startPos;
    orbit::Vector3 _idleRotation;
    orbit::Vector3 _returnRotation;
    orbit::Tween _idleAnim; // the running hover, kept so it can be stopped
};
