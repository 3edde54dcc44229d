/*
 * Reports level progress from two triggers that share Send: a play-time timer in Update and the
 * currency event, which looks for quarters crossed. OnLevelStart resets the state of both, along
 * with the static purchase count that EventController raises.
 */
#include "game/services/LevelProgressReporter.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"

using namespace orbit;

void LevelProgressReporter::OnEnable() {
    EventManager::OnLevelStart.Add(this, &LevelProgressReporter::OnLevelStart);
    CurrencyManager::OnCurrencyChanged.Add(this, &LevelProgressReporter::OnCurrencyChanged);
}

void LevelProgressReporter::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &LevelProgressReporter::OnLevelStart);
    CurrencyManager::OnCurrencyChanged.Remove(this, &LevelProgressReporter::OnCurrencyChanged);
}

void LevelProgressReporter::OnLevelStart() {
    _levelPurchases = 0;
    _playSeconds = 0;
    _sinceReport = 0;
    _nextMilestone = 25;
    // Must follow the resets: money at 60% of the target sends 25 and 50 at once, provided the
    // level is already marked as started.
    OnCurrencyChanged(CurrencyManager::CurrentCurrency()); // a level resumed with money already made
}

void LevelProgressReporter::Update() {
    if (!LevelManager::isLevelStarted) return;
    _playSeconds += Time::deltaTime();
    _sinceReport += Time::deltaTime();
    if (_sinceReport < reportSeconds) return;
    // Subtracting keeps the overshoot: 60.4 leaves 0.4, so reports do not drift later with each
    // frame's excess.
    _sinceReport -= reportSeconds;
    Send(CurrencyManager::CurrentCurrency(), 0);
}

void LevelProgressReporter::OnCurrencyChanged(int money) {
    if (!LevelManager::isLevelStarted || _nextMilestone > 100) return;
    const int target = LevelManager::TargetPrice(LevelManager::GetCurrentLevel());
    if (target <= 0) return;
    // Widened first, because 30,000,000 * 100 exceeds 32 bits. Division drops the fraction: 249 of
    // 1000 is 24, so the first quarter waits for 250.
    const std::int64_t percent = std::int64_t{money} * 100 / target;
    // One jump from 20% to 80% sends 25, 50 and 75, each with the same money.
    while (_nextMilestone <= 100 && percent >= _nextMilestone) {
        Send(money, _nextMilestone);
        _nextMilestone += 25;
    }
}

void LevelProgressReporter::Send(int money, int milestone) {
    const int level = LevelManager::GetCurrentLevel();
    const int target = LevelManager::TargetPrice(level);
    // A target of zero or less gives 0 instead of a division; the cap below keeps the result
    // within 32 bits.
    const std::int64_t percent = target > 0 ? std::int64_t{money} * 100 / target : 0;
    PublisherServices::Instance().SendAnalyticsEvent(
        "level_progress", level,
        {{"money", money},
         {"target", target},
         {"percent", static_cast<std::int32_t>(std::min<std::int64_t>(percent, 1000000))},
         {"purchases", _levelPurchases.get()},
         {"seconds", static_cast<std::int32_t>(_playSeconds)},
         {"milestone", milestone}});
}
