#pragma once
// Spins one ball system about its centre. The signed speed factor eases back towards a resting
// speed by itself, is pushed up by boosts and, for a swinging system, reverses its push whenever
// the direction changer reports a crossing of z = 0.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class BallSpeedDirectionChanger;

class BallMover : public orbit::Component {
public:
    static constexpr float RotateOneSideStartingSpeedFactor = 0.5f; // share of max given at level start

    // --- Editor values -----------------------------------------------------------------------
    bool& isRotatingOneSide() { return _isRotatingOneSide; }
    bool isRotatingOneSide() const { return _isRotatingOneSide; }
    BallSpeedDirectionChanger*& ballSpeedDirectionChanger() { return _ballSpeedDirectionChanger; }
    BallSpeedDirectionChanger* ballSpeedDirectionChanger() const { return _ballSpeedDirectionChanger; }
    float& changeDirectionFriction() { return _changeDirectionFriction; }
    float changeDirectionFriction() const { return _changeDirectionFriction; }
    orbit::Vector3 rotateVector{1.0f, 0.0f, 0.0f}; // spin axis and scale, own frame

    void BoostSpeed();
    int CurrentSpeedDirection() const { return _currentSpeedDirection; }

    // Read-outs for tools and tests.
    float currentSpeedFactor() const { return _currentSpeedFactor; }
    bool didLevelStart() const { return _didLevelStart; }
    float minRotateSpeed() const { return _minRotateSpeed; }
    float maxRotateSpeed() const { return _maxRotateSpeed; }
    float rotateSpeed() const { return _rotateSpeed; }

    // Engine calls.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Editor values: the scene's builder sets them through the accessors above.
    bool _isRotatingOneSide = false;                                 // one-sided (true) or swinging
    BallSpeedDirectionChanger* _ballSpeedDirectionChanger = nullptr; // every mover has one
    float _changeDirectionFriction = 0.0f;                           // push on a swinging flip

    void SetRemoteValues();
    void OnLevelStart();
    void OnLevelWin();
    void OnSpeedDirectionChange();
    void RotateBalls();
    void ChangeSpeedFactor(float changeAmount);

    bool _didLevelStart = false;
    int _currentSpeedDirection = -1;
    float _currentSpeedFactor = 0.0f;
    float _minRotateSpeed = 0.5f;   // remote minRotateSpeedValue
    float _maxRotateSpeed = 1.7f;   // remote maxRotateSpeedValue
    float _rotateSpeed = 2.0f;      // remote rotateSpeedValue: degrees per frame at factor 1
    float _speedBoostAmount = 1.0f; // remote rotateBoostValue
    orbit::Ref<BallSpeedDirectionChanger> _subscribedChanger; // for the unsubscribe on destroy
};
