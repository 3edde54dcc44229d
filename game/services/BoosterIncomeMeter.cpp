/*
 * Measures what three boosters earn and sends one analytics event as each run ends. Ring income
 * events feed whichever stretches are open, and one pass can count for several at once. A double
 * income claim opens its stretch directly, while the per-frame update opens the speed and special
 * ball stretches when their effects begin. The update closes a stretch when its effect is gone; a
 * level win, a reset or the quit closes all that remain. Closing an already closed stretch does
 * nothing, so these paths can overlap without sending twice.
 */
#include "game/services/BoosterIncomeMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"

using namespace orbit;

void BoosterIncomeMeter::OnEnable() {
    EventManager::OnRingIncome.Add(this, &BoosterIncomeMeter::OnRingIncome);
    EventManager::OnDoubleIncome.Add(this, &BoosterIncomeMeter::OnDoubleIncome);
    EventManager::OnLevelStart.Add(this, &BoosterIncomeMeter::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &BoosterIncomeMeter::OnLevelEnd);
    EventManager::OnLevelReset.Add(this, &BoosterIncomeMeter::OnLevelEnd);
}

void BoosterIncomeMeter::OnDisable() {
    EventManager::OnRingIncome.Remove(this, &BoosterIncomeMeter::OnRingIncome);
    EventManager::OnDoubleIncome.Remove(this, &BoosterIncomeMeter::OnDoubleIncome);
    EventManager::OnLevelStart.Remove(this, &BoosterIncomeMeter::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &BoosterIncomeMeter::OnLevelEnd);
    EventManager::OnLevelReset.Remove(this, &BoosterIncomeMeter::OnLevelEnd);
}

void BoosterIncomeMeter::OnRingIncome(int amount, int plainAmount, bool fromSpecialBall) {
    const float now = Time::time();
    _recent.emplace_back(now, amount);
    // Entries arrive in time order, so dropping from the front can stop at the first one recent
    // enough. At time 100, those before 70 go.
    while (!_recent.empty() && _recent.front().first < now - kPlainRateSeconds)
        _recent.pop_front();
    // For a doubled pass of 20 with a plain amount of 10, this stretch gains 10, while an open
    // speed stretch gains the full 20.
    if (_doubled.open) _doubled.added += amount - plainAmount;
    if (_speed.open) _speed.earned += amount;
    if (_special.open && fromSpecialBall) _special.added += amount;
}

void BoosterIncomeMeter::OnDoubleIncome(float /*seconds*/) {
    // The running stretch must be closed first, since Open overwrites it and its total would be
    // lost unsent.
    Close(_doubled, "double_income_ended");
    Open(_doubled, false);
}

void BoosterIncomeMeter::OnLevelStart() {
    // Passes of the previous level must not count towards the plain rate of this one.
    _recent.clear();
    _watchedSince = Time::time();
}

void BoosterIncomeMeter::OnLevelEnd() {
    CloseAll();
}

void BoosterIncomeMeter::OnApplicationQuit() {
    CloseAll();
}

void BoosterIncomeMeter::CloseAll() {
    Close(_doubled, "double_income_ended");
    Close(_speed, "speed_boost_ended");
    Close(_special, "special_ball_ended");
}

// The boosters are watched as the badges watch them: the income factor, the automatic speed run and
// the special balls on screen. A stretch opens only as its effect begins, so one closed at a win
// does not open again while the effect lingers until the next level's reset.
void BoosterIncomeMeter::Update() {
    const bool doubled =
        ManagerLocator::Ask(&ManagerLocator::statsManager, &StatsManager::IncomeFactor, 1.0f) > 1.0f;
    // The claim reaches the factor within its frame; one that never shows it (nothing doubles) ends soon.
    if (_doubled.open && doubled) _doubled.effectSeen = true;
    // Once the effect has been seen, the first frame without it closes the stretch. If it never
    // shows, a claim made at 12.0 closes after 13.0.
    if (_doubled.open && !doubled && (_doubled.effectSeen || Time::time() - _doubled.start > 1.0f))
        Close(_doubled, "double_income_ended");

    const BallSpeedBoost* boost = ManagerLocator::Find(&ManagerLocator::ballSpeedBoostManager);
    const bool fast = boost && boost->isAutoBoost;
    // Opening needs a change from off to on, which is why last frame's state is kept and updated
    // after both checks. Without a boost manager, the boost counts as off.
    if (fast && !_speedWasRunning) Open(_speed, true);
    if (!fast && _speed.open) Close(_speed, "speed_boost_ended");
    _speedWasRunning = fast;

    const bool special = BallController::SpecialBallsShown() > 0;
    if (special && !_specialWasShown) Open(_special, false);
    if (!special && _special.open) Close(_special, "special_ball_ended");
    _specialWasShown = special;
}

double BoosterIncomeMeter::PlainRate() const {
    // The divisor is the time watched so far, up to the full window: 300 earned in the first 10
    // seconds gives 30 per second, not 10.
    const double span = std::min<double>(kPlainRateSeconds, Time::time() - _watchedSince);
    // Too short a span gives no useful rate. The 0 returned still counts as a measured rate, so a
    // boost begun this early is credited with all its ring income.
    if (span < 1.0) return 0;
    double sum = 0;
    for (const auto& [time, amount] : _recent)
        sum += amount;
    return sum / span;
}

void BoosterIncomeMeter::Open(Stretch& stretch, bool againstPlainRate) {
    // Resetting everything also puts plainRate back to -1, which tells Close to use the added
    // total. The rate is taken once, at opening, so the boost's later income can't raise its own
    // baseline.
    stretch = Stretch{};
    stretch.open = true;
    stretch.start = Time::time();
    if (againstPlainRate) stretch.plainRate = PlainRate();
}

void BoosterIncomeMeter::Close(Stretch& stretch, const char* eventName) {
    if (!stretch.open) return;
    stretch.open = false;
    const double seconds = std::max(0.0, static_cast<double>(Time::time() - stretch.start));
    double added = stretch.added;
    // With 900 earned in 20 seconds against a plain rate of 30, the boost added 900 - 600 = 300. A
    // boost that earned less than the plain rate reports 0.
    if (stretch.plainRate >= 0) added = std::max(0.0, stretch.earned - stretch.plainRate * seconds);
    // The total is a double and may exceed the 32-bit range, where the cast would be undefined, so
    // it is limited first.
    const double cap = std::numeric_limits<std::int32_t>::max();
    PublisherServices::Instance().SendAnalyticsEvent(
        eventName, LevelManager::GetCurrentLevel(),
        {{"seconds", static_cast<std::int32_t>(std::lround(seconds))},
         {"added", static_cast<std::int32_t>(std::min(cap, std::round(added)))}});
}
