/*
 * Counts play into a StatisticsRecord in memory and writes it out when the game saves, pauses or
 * quits. Awake loads the record the handlers count into, and OnEnable and OnDisable join and leave
 * the same events. Earnings are measured against `_balance`, so it has to follow the balance.
 */
#include "game/core/StatisticsKeeper.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"

void StatisticsKeeper::Awake() {
    _record = StatisticsRecord::Load();
}

void StatisticsKeeper::OnEnable() {
    CurrencyManager::OnCurrencyChanged.Add(this, &StatisticsKeeper::OnCurrencyChanged);
    EventManager::OnBallMerged.Add(this, &StatisticsKeeper::OnBallMerged);
    EventManager::OnLevelWin.Add(this, &StatisticsKeeper::OnLevelWin);
    EventManager::OnRewardedAdvertWatched.Add(this, &StatisticsKeeper::OnAdvertWatched);
    EventManager::OnLevelReset.Add(this, &StatisticsKeeper::TakeBaseline);
    EventManager::OnSaveGameState.Add(this, &StatisticsKeeper::Save);
}

// Mirrors OnEnable line by line; a subscription left behind would go on counting while the
// component is disabled.
void StatisticsKeeper::OnDisable() {
    CurrencyManager::OnCurrencyChanged.Remove(this, &StatisticsKeeper::OnCurrencyChanged);
    EventManager::OnBallMerged.Remove(this, &StatisticsKeeper::OnBallMerged);
    EventManager::OnLevelWin.Remove(this, &StatisticsKeeper::OnLevelWin);
    EventManager::OnRewardedAdvertWatched.Remove(this, &StatisticsKeeper::OnAdvertWatched);
    EventManager::OnLevelReset.Remove(this, &StatisticsKeeper::TakeBaseline);
    EventManager::OnSaveGameState.Remove(this, &StatisticsKeeper::Save);
}

void StatisticsKeeper::Start() {
    TakeBaseline(); // the game manager loaded the money before every other start handler
}

void StatisticsKeeper::Update() {
    _unsavedSeconds += orbit::Time::unscaledDeltaTime();
    // Carries the fraction over, as short frames would otherwise each count as 0. With 0.7 held, a
    // frame of 0.4 adds 1 second and leaves 0.1.
    const double whole = std::floor(_unsavedSeconds);
    _record.timePlayed += static_cast<std::int64_t>(whole);
    _unsavedSeconds -= whole;
}

void StatisticsKeeper::OnApplicationPause(bool /*paused*/) {
    Save();
}

void StatisticsKeeper::OnApplicationQuit() {
    Save();
}

void StatisticsKeeper::Save() {
    _record.Save();
}

void StatisticsKeeper::TakeBaseline() {
    _balance = CurrencyManager::CurrentCurrency();
}

void StatisticsKeeper::OnCurrencyChanged(int balance) {
    // From 100, a rise to 150 earns 50. A fall to 30 earns nothing but moves the baseline, so a
    // later 80 earns another 50.
    if (balance > _balance) _record.moneyEarned += balance - _balance;
    _balance = balance;
}

void StatisticsKeeper::OnBallMerged(int ballLevel) {
    ++_record.merges;
    _record.highestBallLevel = std::max(_record.highestBallLevel, ballLevel);
}

void StatisticsKeeper::OnLevelWin() {
    ++_record.levelsWon;
}

void StatisticsKeeper::OnAdvertWatched() {
    ++_record.advertsWatched;
}
