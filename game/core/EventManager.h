#pragma once
// The game-wide events through which the subsystems talk without holding references to each other.
// They live for the whole run: every listener that subscribes when enabled removes itself when
// disabled. Raisers call an event only when it has subscribers.
#include <string>

#include "engine/Event.h"

class EventManager {
public:
    static inline orbit::Event<> OnLevelReset;
    static inline orbit::Event<> OnLevelStart;
    static inline orbit::Event<> OnLevelWin;
    static inline orbit::Event<> OnPreviousLevel;
    static inline orbit::Event<int> OnBallMerged;             // level of the ball the merge produced
    static inline orbit::Event<float> OnDoubleIncome;         // double-income duration, seconds
    static inline orbit::Event<std::string> OnVisualFeedback; // feedback text to show
    static inline orbit::Event<> OnRewardedAdvertWatched;     // a rewarded advert ran to its end
    static inline orbit::Event<> OnSaveGameState;             // raised by GameManager::SaveGameState

    // Drops every listener (tests and restart).
    static void ResetStatics();

    EventManager() = delete;
};
