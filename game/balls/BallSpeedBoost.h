#pragma once
// Turns the player's speed-up taps and the automatic boost run into boosts of every system.
#include "engine/Component.h"
#include "engine/Routine.h"

class BallSpeedBoost : public orbit::Component {
public:
    bool isAutoBoost = false;        // taps are ignored while an automatic run goes on
    float autoBoostDuration = 30.0f; // seconds; overwritten from the remote value at every start
    float autoBoostFreq = 0.2f;      // seconds between two automatic boosts

    void IncreaseSpeed();
    void StartAutoSpeedBoost();

protected:
    void OnDisable() override;

private:
    void AutoSpeed();
    orbit::Routine AutoBoostRoutine();
};
