/*
 * Turns game moments into PublisherServices calls, reading LevelManager's current level afresh for
 * each one. Level start and win arrive through EventManager subscriptions held from OnEnable to
 * OnDisable, while the other public Send methods wait for a direct call. The component's own
 * lifecycle drives the session calls, and Update polls storage for failed saves. Two counts are
 * shared with neighbours: the completed event reads LevelClickInfoManager's static total, and
 * upgrade events feed LevelProgressReporter's purchase count.
 */
#include "game/services/EventController.h"

#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "game/services/LevelClickInfoManager.h"
#include "game/services/LevelProgressReporter.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"

// "level_started" follows the level's start (the play control), not the loading of its content,
// which every start of the game repeats before the player has done anything.
void EventController::OnEnable() {
    EventManager::OnLevelStart.Add(this, &EventController::SendLevelStart);
    EventManager::OnLevelWin.Add(this, &EventController::SendLevelCompleted);
}

// Mirrors OnEnable pair by pair; a handler added there needs its removal here, or a disabled
// component stays subscribed.
void EventController::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &EventController::SendLevelStart);
    EventManager::OnLevelWin.Remove(this, &EventController::SendLevelCompleted);
}

void EventController::Start() {
    // Takes the present marker as the baseline, so a failure recorded before Start is not reported
    // as new.
    _lastFailedSave = orbit::platform::Storage::Current().LastFailedSave();
    PublisherServices::Instance().BeginSession(LevelManager::GetCurrentLevel());
}

void EventController::Update() {
    const std::uint64_t failed = orbit::platform::Storage::Current().LastFailedSave();
    // Tests for change, not for growth, and once per frame: several failures between two frames
    // give one event.
    if (failed == _lastFailedSave) return;
    // Stored before the zero test, so a return to 0 is remembered silently. Markers 7, 0, 7
    // therefore send again at the last step.
    _lastFailedSave = failed;
    if (failed != 0)
        PublisherServices::Instance().SendAnalyticsEvent("save_failed", LevelManager::GetCurrentLevel());
}

void EventController::OnApplicationPause(bool paused) {
    PublisherServices::Instance().PauseSession(paused, LevelManager::GetCurrentLevel());
}

void EventController::OnApplicationQuit() {
    PublisherServices::Instance().EndSession(LevelManager::GetCurrentLevel());
}

void EventController::SendLevelStart() {
    const int level = LevelManager::GetCurrentLevel();
    // Only the last level sent is remembered. A restart in level 12 finds 12 and returns; level 13
    // differs and is sent.
    if (orbit::platform::StoredSettings::GetInt(kLevelStartedSentKey, 0) == level) return;
    orbit::platform::StoredSettings::SetInt(kLevelStartedSentKey, level);
    PublisherServices::Instance().SendLevelStarted(level);
}

void EventController::SendLevelFailed() {
    PublisherServices::Instance().SendLevelFailed(LevelManager::GetCurrentLevel());
}

void EventController::SendLevelCompleted() {
    const int level = LevelManager::GetCurrentLevel();
    SendAttributionEvent(level);
    // The total holds only taps already reported. LevelClickInfoManager's own win handler leaves
    // it alone, so the order of the two win handlers does not change this number.
    PublisherServices::Instance().SendAnalyticsEvent(
        "level_completed", level, {{"click_count", LevelClickInfoManager::totalClickCount()}});
}

void EventController::SendAttributionEvent(int activeLevel) {
    for (std::size_t i = 0; i < kAttributionLevels.size(); ++i) {
        // The two arrays are paired by index: level 30 matches index 2 and tracks
        // attributionTokens[2], while level 35 matches nothing. Keep their order and length in
        // step.
        if (kAttributionLevels[i] == activeLevel) {
            PublisherServices::Instance().TrackAttribution(attributionTokens[i]);
            return;
        }
    }
}

// The source becomes the front of the event name unchecked: "shop" gives "shop_rw_watched".
void EventController::SendRwWatched(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_rw_watched", LevelManager::GetCurrentLevel());
}

void EventController::SendRwFailed(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_rw_failed", LevelManager::GetCurrentLevel());
}

void EventController::SendUpgradeButtonEvent(const std::string& source, int level) {
    // Counted before the length test, so a purchase with a source such as "ab" sends no event here
    // but still shows in "level_progress".
    LevelProgressReporter::CountPurchase();
    if (source.size() < 3) return;
    PublisherServices::Instance().SendAnalyticsEvent(source, LevelManager::GetCurrentLevel(),
                                                     {{"upgrade_level", level}});
}

void EventController::SendOfflineIncome(int seconds, int amount, bool doubled) {
    PublisherServices::Instance().SendAnalyticsEvent(
        "offline_income", LevelManager::GetCurrentLevel(),
        {{"seconds", seconds}, {"amount", amount}, {"doubled", doubled ? 1 : 0}});
}

void EventController::SendTutorialStep(int step) {
    PublisherServices::Instance().SendAnalyticsEvent("tutorial_step", LevelManager::GetCurrentLevel(),
                                                     {{"step", step}});
}

void EventController::SendOfferShown(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_offer_shown",
                                                     LevelManager::GetCurrentLevel());
}

void EventController::SendOfferTaken(const std::string& source) {
    PublisherServices::Instance().SendAnalyticsEvent(source + "_offer_taken",
                                                     LevelManager::GetCurrentLevel());
}
