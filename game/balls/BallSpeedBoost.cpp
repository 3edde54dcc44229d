#include "game/balls/BallSpeedBoost.h"

#include "game/balls/BallSystemController.h"
#include "game/core/BallServices.h"

using namespace orbit;

void BallSpeedBoost::IncreaseSpeed() {
    if (isAutoBoost) return;
    if (BallSystemController* controller = BallSystemController::Instance()) controller->BoostSpeed();
    BallServices::PlayActionMaded();
    BallServices::CheckSpeedUp();
}

void BallSpeedBoost::StartAutoSpeedBoost() {
    autoBoostDuration = BallServices::AutoBoostDuration();
    isAutoBoost = true;
    StartCoroutine(AutoBoostRoutine());
}

void BallSpeedBoost::OnDisable() {
    // The run's routine ends with the object; without this the taps would stay ignored for ever.
    isAutoBoost = false;
}

void BallSpeedBoost::AutoSpeed() {
    if (BallSystemController* controller = BallSystemController::Instance()) controller->BoostSpeed();
}

Routine BallSpeedBoost::AutoBoostRoutine() {
    const float freq = autoBoostFreq;
    // A pace of zero or less would boost every frame for ever; it gives no boost instead.
    const float amount = freq > 0.0f ? autoBoostDuration / freq : 0.0f;
    for (float i = 0.0f; i < amount; i += 1.0f) {
        AutoSpeed();
        co_await WaitForSeconds(freq);
    }
    isAutoBoost = false;
}
