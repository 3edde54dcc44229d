#pragma once
// The game's analytics vocabulary. Every event carries the current level number, read when sent.
// Completing levels 10, 20, 30, 40 and 50 also tracks that milestone's attribution token.
//
// It also tells the publisher layer of the game's start, pauses and quit (its sessions), sends
// "level_started" once per start of a level (the stored LevelStartedSent keeps a restart in the
// middle of a level from counting it again) and "save_failed" when a save could not be written.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"

class EventController : public orbit::Component {
public:
    static constexpr std::array<int, 5> kAttributionLevels = {10, 20, 30, 40, 50};
    // Built-in tokens of the five milestones (six lowercase letters or digits each); the scene
    // configuration may replace them.
    static constexpr std::array<const char*, 5> kDefaultAttributionTokens = {"k3v9qa", "m7x2dp", "r4t8wc",
                                                                             "b6n1zs", "h5j0ly"};
    std::array<std::string, 5> attributionTokens = {
        kDefaultAttributionTokens[0], kDefaultAttributionTokens[1], kDefaultAttributionTokens[2],
        kDefaultAttributionTokens[3], kDefaultAttributionTokens[4]};

    static constexpr const char* kLevelStartedSentKey = "LevelStartedSent"; // stored: the level number sent

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;  // the session begins
    void Update() override; // watches for failed saves
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SendLevelStart();
    void SendLevelFailed();
    void SendLevelCompleted();
    void SendRwWatched(const std::string& source);
    void SendRwFailed(const std::string& source);
    void SendUpgradeButtonEvent(const std::string& source, int level);
    // "offline_income": the away seconds counted, the money credited, 1 when an advert doubled it.
    void SendOfflineIncome(int seconds, int amount, bool doubled);
    // "tutorial_step" with "step": 1 the tutorial starts, 2 and 4 a ball added, 3 a ring added,
    // 5 the merge that ends it; 0 it ended early.
    void SendTutorialStep(int step);
    // "<source>_offer_shown" / "<source>_offer_taken": a rewarded offer, the interstitial
    // ("interstitial") or the away panel ("offline_panel") shown, and taken up.
    void SendOfferShown(const std::string& source);
    void SendOfferTaken(const std::string& source);

private:
    void SendAttributionEvent(int activeLevel);

    std::uint64_t _lastFailedSave = 0; // the newest failed save already reported
};
