/*
 * Drops the listeners of all ten events at once; whoever still needs an event must subscribe
 * again, and a new event needs its own line.
 */
#include "game/core/EventManager.h"

void EventManager::ResetStatics() {
    OnLevelReset.RemoveAllListeners();
    OnLevelStart.RemoveAllListeners();
    OnLevelWin.RemoveAllListeners();
    OnPreviousLevel.RemoveAllListeners();
    OnBallMerged.RemoveAllListeners();
    OnDoubleIncome.RemoveAllListeners();
    OnRingIncome.RemoveAllListeners();
    OnVisualFeedback.RemoveAllListeners();
    OnRewardedAdvertWatched.RemoveAllListeners();
    OnSaveGameState.RemoveAllListeners();
}
