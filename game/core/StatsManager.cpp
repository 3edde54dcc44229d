/*
 * Doubles the income factor for a limited time by a coroutine, started by a claim and cancelled by
 * a level reset through the same stored handle.
 */
#include "game/core/StatsManager.h"

#include "game/core/EventManager.h"

using namespace orbit;

void StatsManager::OnEnable() {
    EventManager::OnDoubleIncome.Add(this, &StatsManager::OnDoubleIncomeClaimed);
    EventManager::OnLevelReset.Add(this, &StatsManager::OnLevelReset);
}

void StatsManager::OnDisable() {
    EventManager::OnDoubleIncome.Remove(this, &StatsManager::OnDoubleIncomeClaimed);
    EventManager::OnLevelReset.Remove(this, &StatsManager::OnLevelReset);
}

void StatsManager::OnDoubleIncomeClaimed(float duration) {
    // An old routine left running would end the new claim early: 30 s renewed after 20 s would
    // stop at 30, not 50.
    if (doubleIncomeRoutine) StopCoroutine(doubleIncomeRoutine);
    doubleIncomeRoutine = StartCoroutine(DoubleIncomeRoutine(duration));
}

void StatsManager::OnLevelReset() {
    if (doubleIncomeRoutine) StopCoroutine(doubleIncomeRoutine);
    // A stopped routine never reaches its own last line, so the factor is put back here.
    incomeFactor = 1.0f;
}

Routine StatsManager::DoubleIncomeRoutine(float duration) {
    incomeFactor = 2.0f;
    co_await WaitForSeconds(duration);
    incomeFactor = 1.0f;
}
