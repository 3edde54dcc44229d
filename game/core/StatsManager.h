#pragma once
// Owner of the global income multiplier: 1 normally, 2 for the seconds of a claimed double income.
// A new claim restarts the full duration; a level reset ends it.
#include "engine/Component.h"
#include "engine/Routine.h"

class StatsManager : public orbit::Component {
public:
    float IncomeFactor() const { return incomeFactor; }

    void OnEnable() override;
    void OnDisable() override;

    void OnDoubleIncomeClaimed(float duration);
    void OnLevelReset();

    float incomeFactor = 1.0f;            // only ever 1 or 2
    orbit::Coroutine doubleIncomeRoutine; // empty until the first claim; kept after the routine ends

private:
    orbit::Routine DoubleIncomeRoutine(float duration);
};
