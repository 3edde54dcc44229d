#pragma once
// "level_progress" while a level runs: every reportSeconds of play (scaled game time), and once as
// the money first reaches each quarter of the level's target. Parameters: "money", "target",
// "percent" (money against target, whole percent), "purchases" (upgrades bought in this level),
// "seconds" (of play in this level) and "milestone" (25, 50, 75, 100; 0 for the periodic report).
#include <cstdint>

#include "engine/Component.h"
#include "engine/World.h"

class LevelProgressReporter : public orbit::Component {
public:
    static void CountPurchase() { ++_levelPurchases.get(); }

    float reportSeconds = 60.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float playSeconds() const { return _playSeconds; }

private:
    void OnLevelStart();
    void OnCurrencyChanged(int money);
    void Send(int money, int milestone);

    static inline orbit::HeldValue<std::int32_t> _levelPurchases; // upgrades bought in the running level
    float _playSeconds = 0;                                       // of the running level
    float _sinceReport = 0;                                       //
    int _nextMilestone = 25; // the quarter not reached yet; above 100: all reached
};
