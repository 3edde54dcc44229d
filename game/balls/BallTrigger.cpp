/*
 * Turns a ball's entry into a ring into money: the ring's factor, the ball's income and the global
 * multiplier give one amount, which is credited first and then passed to the ring and the
 * subscribers.
 */
#include "game/balls/BallTrigger.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallCircle.h"
#include "game/balls/BallController.h"
#include "game/core/BallServices.h"
#include "game/core/EventManager.h"

using namespace orbit;

int BallTrigger::ComputeIncome(float ringFactor, int baseIncome, float incomeMultiplier) {
    const float amount = (ringFactor * static_cast<float>(baseIncome)) * incomeMultiplier;
    // NaN fails both range comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(amount)) return 0;
    // Outside the 32-bit range the conversion is undefined; the money is capped there anyway.
    if (amount >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (amount <= -2147483648.0f) return std::numeric_limits<int>::min();
    // A product of 4.5 gives 4, while 5.5 gives 6.
    return static_cast<int>(std::nearbyint(amount)); // the default rounding mode: halves to even
}

void BallTrigger::OnTriggerEnter(Collider& other) {
    if (!BallServices::IsLevelStarted()) return;
    BallCircle* ring = other.gameObject().GetComponent<BallCircle>();
    // Colliders without a BallCircle end here, before anything is credited.
    if (!ring || !_ballController) return;
    const int base = _ballController->GetCurrentBallIncome();
    const float f = ring->GetIncomeFactor();
    const float m = BallServices::IncomeFactor();
    const int amount = ComputeIncome(f, base, m);
    BallServices::AddCurrency(amount);
    // Subscribers get the credited amount and also the amount at a multiplier of 1.
    if (EventManager::OnRingIncome.HasSubscribers())
        EventManager::OnRingIncome.Invoke(amount, ComputeIncome(f, base, 1.0f),
                                          _ballController->isSpecialBall);
    ring->PlayBallCircleAnimation(amount);
    ring->TriggerCircle();
    if (OnBallTriggered.HasSubscribers()) OnBallTriggered.Invoke(_ballController);
}
