/*
 * Multiplies or divides the current time scale by one factor, so paired calls cancel out.
 */
#include "game/balls/BallSpeedAdjuster.h"

#include "engine/Time.h"

using namespace orbit;

void BallSpeedAdjuster::IncreaseSpeed() {
    Time::SetTimeScale(Time::timeScale() * _speedIncreaseFactor);
}

void BallSpeedAdjuster::DecreaseSpeed() {
    Time::SetTimeScale(Time::timeScale() / _speedIncreaseFactor);
}
