/*
 * Turns level events and direct calls into messages to PublisherServices. While the component is
 * enabled, a level reset reports a start and a level win reports a completion; the failure,
 * rewarded-advert, upgrade and offline-income reports go out on a direct call. The level number
 * and the click total are read at the moment of sending, so nothing has to be handed over
 * beforehand.
 */
#include "game/services/EventController.h"

#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "game/services/LevelClickInfoManager.h"

void EventController::OnEnable() {
    EventManager::OnLevelReset.Add(this, &EventController::SendLevelStart);
    EventManager::OnLevelWin.Add(this, &EventController::SendLevelCompleted);
}

void EventController::OnDisable() {
    EventManager::OnLevelReset.Remove(this, &EventController::SendLevelStart);
    EventManager::OnLevelWin.Remove(this, &EventController::SendLevelCompleted);
}

void EventController::SendLevelStart() {
    PublisherServices::Instance().SendLevelStarted(LevelManager::GetCurrentLevel());
}

void EventController::SendLevelFailed() {
    PublisherServices::Instance().SendLevelFailed(LevelManager::GetCurrentLevel());
}

void EventController::SendLevelCompleted() {
    // Read once, so the attribution lookup and the event use the same number.
    // LevelClickInfoManager leaves its total alone on a win, so it does not matter which win
    // handler runs first.
    const int level = LevelManager::GetCurrentLevel();
    SendAttributionEvent(level);
    PublisherServices::Instance().SendAnalyticsEvent(
        "level_completed", level, {{"click_count", LevelClickInfoManager::_totalClickCount}});
}

void EventController::SendAttributionEvent(int activeLevel) {
    // The index pairs a level with its token: level 30 matches at i = 2 and tracks
    // attributionTokens[2], while level 35 matches nothing and tracks nothing.
    for (std::size_t i = 0; i < AttributionLevels.size(); ++i) {
        if (AttributionLevels[i] == activeLevel) {
            PublisherServices::Instance().TrackAttribution(attributionTokens[i]);
            return;
        }
    }
}

void EventController::SendRwWatched(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_rw_watched", LevelManager::GetCurrentLevel());
}

void EventController::SendRwFailed(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_rw_failed", LevelManager::GetCurrentLevel());
}

void EventController::SendUpgradeButtonEvent(const std::string& source, int level) {
    // The source alone is the event name here; one shorter than three characters, empty included,
    // sends nothing.
    if (source.size() < 3) return;
    PublisherServices::Instance().SendAnalyticsEvent(source, LevelManager::GetCurrentLevel(),
                                                     {{"upgrade_level", level}});
}

void EventController::SendOfflineIncome(int seconds, int amount, bool doubled) {
    PublisherServices::Instance().SendAnalyticsEvent(
        "offline_income", LevelManager::GetCurrentLevel(),
        {{"seconds", seconds}, {"amount", amount}, {"doubled", doubled ? 1 : 0}});
}
