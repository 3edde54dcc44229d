#pragma once
// What each booster earned beyond the plain game, sent as it ends, so the makers can tell whether
// an advert's booster pays:
//
//   "double_income_ended"  the doubled stretch: the half of every pass while the income was doubled
//   "speed_boost_ended"    the automatic speed boost: the ring income while it ran, above the rate of
//                          the kPlainRateSeconds before it (never below nothing)
//   "special_ball_ended"   the special ball: all that ball earned
//
// each with "seconds" (of game time it worked) and "added" (that money). A booster ends with its
// effect, at the level's win or reset (nothing is earned between a win and the next start), or at
// the quit. A new double income claimed while one runs ends the first: one event per advert.
#include <deque>
#include <utility>

#include "engine/Component.h"

class BoosterIncomeMeter : public orbit::Component {
public:
    static constexpr float kPlainRateSeconds = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct Stretch {
        bool open = false;
        float start = 0;         // game time
        double added = 0;        // money counted as the booster's so far
        double earned = 0;       // all ring income since the start
        double plainRate = -1;   // money per second before it; < 0: not measured against a rate
        bool effectSeen = false; // the effect has shown since the start
    };

    void OnRingIncome(int amount, int plainAmount, bool fromSpecialBall);
    void OnDoubleIncome(float seconds);
    void OnLevelStart();
    void OnLevelEnd();
    void Open(Stretch& stretch, bool againstPlainRate);
    void Close(Stretch& stretch, const char* eventName);
    void CloseAll();
    // Ring income per second over the last kPlainRateSeconds of the level (less at its start).
    double PlainRate() const;

    Stretch _doubled, _speed, _special;
    std::deque<std::pair<float, int>> _recent; // game time and amount of the recent passes
    float _watchedSince = 0;                   // the level's start, game time
    bool _speedWasRunning = false, _specialWasShown = false;
};
