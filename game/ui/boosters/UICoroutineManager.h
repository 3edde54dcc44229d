#pragma once
// Holds every pending delayed opening of booster offers, so that a win or a step back to the
// previous level cancels all of them together. Reached through
// ManagerLocator::Instance()->UICoroutineManager.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class UIObject;

class UICoroutineManager : public orbit::Component {
public:
    static constexpr float kTutorialExtraSeconds = 15.0f; // added while the tutorial plays

    // Opens the element after `startTime` seconds of game time, 15 seconds later when the tutorial
    // plays at the moment of the call.
    void SetUIObjectAtStart(UIObject* uIObject, float startTime);
    // Opens the element after `seconds` seconds of game time. The spelling is the game's own name
    // (scene data and tools know it): leave it as it is.
    void OpenUIAfterSecoonds(float seconds, UIObject* uIObject);
    // Cancels every pending opening (on OnLevelWin and OnPreviousLevel).
    void ResetCoroutines();

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<orbit::Coroutine>& coroutines() const { return activeCoroutines; }

private:
    orbit::Routine OpenAfterSeconds(float seconds, UIObject* uIObject);
    void Schedule(float seconds, UIObject* uIObject);

    std::vector<orbit::Coroutine> activeCoroutines; // every opening since the last reset
};
