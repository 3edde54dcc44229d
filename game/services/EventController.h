#pragma once
// The game's analytics vocabulary. Every event carries the current level number, read when sent.
// Completing levels 10, 20, 30, 40 and 50 also tracks that milestone's attribution token.
#include <array>
#include <string>

#include "engine/Component.h"

class EventController : public orbit::Component {
public:
    static constexpr std::array<int, 5> AttributionLevels = {10, 20, 30, 40, 50};
    // Built-in tokens of the five milestones (six lowercase letters or digits each); the scene
    // configuration may replace them.
    static constexpr std::array<const char*, 5> DefaultAttributionTokens = {"k3v9qa", "m7x2dp", "r4t8wc",
                                                                            "b6n1zs", "h5j0ly"};
    std::array<std::string, 5> attributionTokens = {DefaultAttributionTokens[0], DefaultAttributionTokens[1],
                                                    DefaultAttributionTokens[2], DefaultAttributionTokens[3],
                                                    DefaultAttributionTokens[4]};

    void OnEnable() override;
    void OnDisable() override;

    void SendLevelStart();
    void SendLevelFailed();
    void SendLevelCompleted();
    void SendRwWatched(const std::string& source);
    void SendRwFailed(const std::string& source);
    void SendUpgradeButtonEvent(const std::string& source, int level);
    // "offline_income": the away seconds counted, the money credited, 1 when an advert doubled it.
    void SendOfflineIncome(int seconds, int amount, bool doubled);

private:
    void SendAttributionEvent(int activeLevel);
};
