/*
 * Shows the time left of two boosts by comparing stored end times with game time each frame. The
 * income end comes from an event, while the speed end is worked out here when the boost is first
 * seen running. Show then switches each badge and rewrites its text only when needed.
 */
#include "game/ui/boosters/UIBoostBadges.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/balls/BallSpeedBoost.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/StatsManager.h"

using namespace orbit;

std::string UIBoostBadges::Countdown(const char* what, float seconds) {
    // 41.2 seconds round up to 42 and read 0:42; 65 read 1:05. Negative time counts as zero.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds)));
    const std::string ss = std::to_string(whole % 60);
    return std::string(what) + " " + std::to_string(whole / 60) + ":" + (ss.size() < 2 ? "0" + ss : ss);
}

void UIBoostBadges::OnEnable() {
    EventManager::OnDoubleIncome.Add(this, &UIBoostBadges::OnDoubleIncome);
}

void UIBoostBadges::OnDisable() {
    EventManager::OnDoubleIncome.Remove(this, &UIBoostBadges::OnDoubleIncome);
}

void UIBoostBadges::OnDoubleIncome(float seconds) {
    // A new event replaces the end time; it does not add to what was left.
    _doubleIncomeEnds = Time::time() + seconds;
}

void UIBoostBadges::Show(GameObject* badge, Text* text, const char* what, float left, int& shownSecond) {
    const bool running = left > 0.0f;
    if (badge && badge->activeSelf() != running) badge->SetActive(running);
    if (!running) {
        // A running badge shows at least second 1, so -1 matches none and the text is written
        // again at the next start.
        shownSecond = -1;
        return;
    }
    // The words change once a second, not every frame.
    const int second = static_cast<int>(std::ceil(left));
    if (text && second != shownSecond) text->text = Countdown(what, left);
    shownSecond = second;
}

void UIBoostBadges::Update() {
    const float now = Time::time();
    // The factor has the last word: once it is back at 1 the badge hides, even if the stored end
    // is still ahead.
    const bool doubled =
        ManagerLocator::Ask(&ManagerLocator::statsManager, &StatsManager::IncomeFactor, 1.0f) > 1.0f;
    Show(doubleIncomeBadge, doubleIncomeText, kDoubleIncomeWord, doubled ? _doubleIncomeEnds - now : 0.0f,
         _doubleShown);

    const BallSpeedBoost* boost = ManagerLocator::Find(&ManagerLocator::ballSpeedBoostManager);
    const bool fast = boost && boost->isAutoBoost;
    // Set only on the change from off to on; doing it every frame would push the end ahead
    // forever. A 20-second boost first seen at 100 ends at 120, so at 107.5 the badge says 0:13.
    if (fast && !_speedWasRunning) _speedEnds = now + boost->autoBoostDuration;
    _speedWasRunning = fast;
    Show(speedBadge, speedText, kSpeedWord, fast ? _speedEnds - now : 0.0f, _speedShown);
}
