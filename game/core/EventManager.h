#pragma once
// The game-wide events through which the subsystems talk without holding references to each other.
// They live for the whole run: every listener that subscribes when enabled removes itself when
// disabled. Raisers call an event only when it has subscribers.
#include <string>

#include "engine/HeldEvent.h"

class EventManager {
public:
    static inline orbit::HeldEvent<> OnLevelReset;
    static inline orbit::HeldEvent<> OnLevelStart;
    static inline orbit::HeldEvent<> OnLevelWin;
    static inline orbit::HeldEvent<> OnPreviousLevel;
    static inline orbit::HeldEvent<int> OnBallMerged;     // level of the ball the merge produced
    static inline orbit::HeldEvent<float> OnDoubleIncome; // double-income duration, seconds
    // Each credited pass: the amount, what it would be at an income factor of 1, from a special ball.
    static inline orbit::HeldEvent<int, int, bool> OnRingIncome;
    static inline orbit::HeldEvent<std::string> OnVisualFeedback; // feedback text to show
    static inline orbit::HeldEvent<> OnRewardedAdvertWatched;     // a rewarded advert ran to its end
    static inline orbit::HeldEvent<> OnSaveGameState;             // raised by GameManager::SaveGameState

    EventManager() = delete;
};
