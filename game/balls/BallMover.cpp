/*
 * While a level runs, every Update nudges the signed speed factor by the frame time in the current
 * push direction, clamps it and turns the transform by the result. Level events switch this
 * turning on and off, while boosts and the direction changer alter the same factor between frames.
 * The factor is kept when the turning stops, so the next run goes on from it unless a level start
 * sets it anew.
 */
#include "game/balls/BallMover.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/balls/BallSpeedDirectionChanger.h"
#include "game/core/BallServices.h"
#include "game/core/EventManager.h"

using namespace orbit;

void BallMover::OnEnable() {
    SetRemoteValues();
    EventManager::OnLevelStart.Add(this, &BallMover::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &BallMover::OnLevelWin);
    EventManager::OnPreviousLevel.Add(this, &BallMover::OnLevelWin);
    // A system switched on during a running level spins at once.
    _didLevelStart = BallServices::IsLevelStarted();
}

void BallMover::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &BallMover::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &BallMover::OnLevelWin);
    EventManager::OnPreviousLevel.Remove(this, &BallMover::OnLevelWin);
}

void BallMover::Start() {
    if (_ballSpeedDirectionChanger) {
        // Unlike the level events, this subscription lasts until OnDestroy, so disabling the mover
        // does not drop it. The changer is remembered so that the handler is removed from that
        // same object even if the editor field changes.
        _ballSpeedDirectionChanger->OnSpeedDirectionChange.Add(this, &BallMover::OnSpeedDirectionChange);
        _subscribedChanger = _ballSpeedDirectionChanger;
    }
}

void BallMover::OnDestroy() {
    // The changer may sit on another object that outlives this one; never leave a dangling handler.
    if (BallSpeedDirectionChanger* changer = _subscribedChanger.Get())
        changer->OnSpeedDirectionChange.Remove(this, &BallMover::OnSpeedDirectionChange);
    _subscribedChanger.Reset();
}

void BallMover::Update() {
    if (_didLevelStart) RotateBalls();
}

void BallMover::SetRemoteValues() {
    _minRotateSpeed = BallServices::MinRotateSpeed();
    _maxRotateSpeed = BallServices::MaxRotateSpeed();
    _rotateSpeed = BallServices::RotateSpeed();
    _speedBoostAmount = BallServices::RotateBoost();
}

void BallMover::OnLevelStart() {
    if (_isRotatingOneSide) {
        // Each start swaps the side. With d = -1 and a maximum of 1.7 the factor becomes -0.85 and
        // the direction +1, so the push in Update works against the spin.
        const int d = _currentSpeedDirection;
        _currentSpeedDirection = -d;
        _currentSpeedFactor = _maxRotateSpeed * static_cast<float>(d) * RotateOneSideStartingSpeedFactor;
    }
    _didLevelStart = true;
}

void BallMover::OnLevelWin() {
    _didLevelStart = false;
}

void BallMover::OnSpeedDirectionChange() {
    if (_isRotatingOneSide) return;
    const int d = _currentSpeedDirection;
    _currentSpeedDirection = -d;
    // A factor below the minimum is only lifted to it, keeping its sign: with a minimum of 0.5,
    // 0.3 becomes 0.5. Otherwise the friction pushes once in the new direction.
    if (Mathf::Abs(_currentSpeedFactor) < _minRotateSpeed)
        _currentSpeedFactor = Mathf::Sign(_currentSpeedFactor) * _minRotateSpeed;
    else
        ChangeSpeedFactor(_changeDirectionFriction * static_cast<float>(-d));
}

void BallMover::RotateBalls() {
    ChangeSpeedFactor(Time::deltaTime() * static_cast<float>(_currentSpeedDirection));
    transform().Rotate(rotateVector * (_currentSpeedFactor * _rotateSpeed), Space::Self);
}

void BallMover::BoostSpeed() {
    ChangeSpeedFactor(Mathf::Sign(_currentSpeedFactor) * _speedBoostAmount);
}

void BallMover::ChangeSpeedFactor(float changeAmount) {
    float a;
    float b;
    if (_isRotatingOneSide) {
        // The range has the opposite sign to the direction: direction +1 with limits 0.5 and 1.7
        // gives -1.7 to -0.5, so easing ends at the minimum speed instead of reversing. The order
        // of a and b changes with the sign, hence Min and Max in the clamp.
        const float d = static_cast<float>(_currentSpeedDirection);
        a = -(_maxRotateSpeed * d);
        b = -(_minRotateSpeed * d);
    } else {
        a = _maxRotateSpeed;
        b = -_maxRotateSpeed;
    }
    _currentSpeedFactor =
        Mathf::Clamp(_currentSpeedFactor + changeAmount, Mathf::Min(a, b), Mathf::Max(a, b));
}
