/*
 * Switches one slot between empty, a normal ball and a timed special ball, keeping rope, collider
 * and look in step. A normal ball shows one entry of the look list, while a special ball shows a
 * pooled copy placed like the first look. EnableSpecialBall starts a timer, and both that timer
 * and OnDisable end the ball through DisableSpecialBall, which also reports to the owning adder.
 * The count of special balls shown is shared by all slots.
 */
#include "game/balls/BallController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallSystemController.h"
#include "game/core/BallServices.h"

using namespace orbit;

void BallController::SetOwnerAdder(BallAdder* adder) {
    _ownerAdder = adder;
}

// A special ball has its own income, whatever its level. Otherwise level L reads price L-1, and
// levels past the list earn the last price: with 3 prices, level 5 gives index 4, which is cut to
// 2.
int BallController::GetCurrentBallIncome() const {
    if (isSpecialBall) return BallServices::SpecialBallIncome();
    int i = _currentBallLevel - 1;
    if (i < 0) return 0;
    const std::vector<int>& prices = BallServices::BallPrices();
    const int n = static_cast<int>(prices.size());
    if (n == 0) return 0; // the remote reader never leaves it empty; stay safe anyway
    if (_currentBallLevel > n) i = n - 1;
    return prices[static_cast<std::size_t>(i)];
}

GameObject* BallController::GetCurrentBall() const {
    const int i = _currentBallLevel - 1;
    if (i < 0 || i >= static_cast<int>(_ballLevels.size())) return nullptr;
    return _ballLevels[static_cast<std::size_t>(i)];
}

// A level without a look is still stored, but leaves every look off.
void BallController::SetBallLevel(int level) {
    _currentBallLevel = level;
    DisableBallLevels();
    const int i = level - 1;
    if (i >= 0 && i < static_cast<int>(_ballLevels.size()) && _ballLevels[static_cast<std::size_t>(i)])
        _ballLevels[static_cast<std::size_t>(i)]->SetActive(true);
}

void BallController::EnableBall() {
    EnableRope();
    if (_ballCollider) _ballCollider->SetEnabled(true);
    SetBallLevel(1);
    _isBallEnabled = true;
}

void BallController::EnableSpecialBall(int specialBallLevel, int specialBallDuration) {
    EnableRope();
    // Set directly, not through SetBallLevel, which would switch on a normal look if the list had
    // one for this level.
    _currentBallLevel = specialBallLevel;
    const BallSystemController* controller = BallSystemController::Instance();
    const Prefab* model = controller ? controller->GetSpecialBallModel() : nullptr;
    GameObject* copy = model ? ObjectPool::Spawn(*model, &transform()) : nullptr;
    specialBall = copy;
    if (copy) {
        // The copy stays inactive while it is placed, so it is never active at a stale position.
        copy->SetActive(false);
        SetSpecialBallTransform();
        copy->SetActive(true);
    }
    if (_ballCollider) _ballCollider->SetEnabled(true);
    _isBallEnabled = true;
    // Counted only on the change to special, because DisableSpecialBall lowers the count once per
    // change back.
    if (!isSpecialBall) ++_specialBallsShown.get();
    isSpecialBall = true;
    // Each timer carries its own serial. The first ball's timer holds 1, ending that ball moves
    // the serial to 2 and the next ball's timer holds 3, so the first timer no longer matches if
    // it wakes late.
    StartCoroutine(SpecialBallRoutine(specialBallDuration, ++_specialBallSerial));
}

Routine BallController::SpecialBallRoutine(int specialBallDuration, unsigned serial) {
    co_await WaitForSeconds(static_cast<float>(specialBallDuration));
    // A timer that outlived its ball (the component was switched off and on) must not end the next.
    if (isSpecialBall && serial == _specialBallSerial) DisableSpecialBall();
}

void BallController::SetSpecialBallTransform() {
    GameObject* copy = specialBall.Get();
    if (!copy || _ballLevels.empty() || !_ballLevels.front()) return;
    const Transform& look = _ballLevels.front()->transform();
    copy->transform().SetLocalPosition(look.localPosition());
    copy->transform().SetLocalRotation(look.localRotation());
    copy->transform().SetLocalScale(look.localScale());
}

void BallController::DisableBall() {
    DisableRope();
    if (_ballCollider) _ballCollider->SetEnabled(false);
    DisableBallLevels();
    _isBallEnabled = false;
}

void BallController::DisableBallLevels() {
    for (GameObject* look : _ballLevels)
        if (look) look->SetActive(false);
}

void BallController::DisableSpecialBall() {
    // The timer and OnDisable can both lead here; this check keeps the shared count from dropping
    // twice for one ball.
    if (!isSpecialBall) return;
    ++_specialBallSerial;
    DisableBall();
    if (GameObject* copy = specialBall.Get(); copy && copy->activeInHierarchy()) ObjectPool::Return(copy);
    specialBall.Reset();
    isSpecialBall = false;
    --_specialBallsShown.get();
    // Told last, when the slot already reads as empty and not special, so the adder sees the final
    // state.
    if (BallAdder* adder = _ownerAdder.Get()) adder->OnSpecialBallEnded(*this);
}

void BallController::OnDisable() {
    // An engine-stopped timer must never leave a special ball behind.
    if (isSpecialBall) DisableSpecialBall();
}

void BallController::SetBallParticle(const Prefab* mergeParticle, Vector3 pos, Vector3 localEulerAng,
                                     Vector3 scale, int ballLevel) {
    // Index 0 is the look of level 1, so an index equal to the list size is already out of range.
    if (!mergeParticle || ballLevel < 0 || ballLevel >= static_cast<int>(_ballLevels.size())) return;
    if (!Application::isDrawn()) return;
    GameObject* look = _ballLevels[static_cast<std::size_t>(ballLevel)];
    if (!look) return;
    GameObject* copy = ObjectPool::Spawn(*mergeParticle, &look->transform());
    if (!copy) return;
    copy->SetActive(true);
    // The copy is a child of the look, so angles, scale and position are all relative to that
    // look.
    copy->transform().SetLocalEulerAngles(localEulerAng);
    copy->transform().SetLocalScale(scale);
    copy->transform().SetLocalPosition(pos);
    ObjectPool::Return(copy, 3.0f);
}

void BallController::SetMergedBall(const Prefab* mergeParticle, Vector3 pos, Vector3 localEulerAng,
                                   Vector3 scale) {
    if (!BallServices::IsMergeParticleActive()) return;
    // The held level serves as the index, which picks the look one level higher: level 2 gives
    // entry 2, the look of level 3. With five looks, level 5 plays nothing.
    SetBallParticle(mergeParticle, pos, localEulerAng, scale, _currentBallLevel);
}

void BallController::OpenTrailEffect() {
    if (hasNoTrail) return;
    if (auto* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(true);
}

void BallController::CloseTrailEffect() {
    if (hasNoTrail) return;
    if (auto* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(false);
}

void BallController::EnableRope() {
    if (isRopeless || !_rope) return;
    _rope->SetActive(true);
}

void BallController::DisableRope() {
    if (isRopeless || !_rope) return;
    _rope->SetActive(false);
}
