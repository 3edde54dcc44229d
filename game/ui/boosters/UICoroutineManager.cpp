/*
 * Turns each request to open an element later into a coroutine and keeps its handle, so that a win
 * or a step back to the previous level can cancel the waits together.
 */
#include "game/ui/boosters/UICoroutineManager.h"

#include "engine/Object.h"
#include "game/core/EventManager.h"
#include "game/core/ManagerLocator.h"
#include "game/ui/UIObject.h"
#include "game/ui/tutorial/TutorialController.h"

using namespace orbit;

void UICoroutineManager::OnEnable() {
    EventManager::OnLevelWin.Add(this, &UICoroutineManager::ResetCoroutines);
    EventManager::OnPreviousLevel.Add(this, &UICoroutineManager::ResetCoroutines);
}

void UICoroutineManager::OnDisable() {
    EventManager::OnLevelWin.Remove(this, &UICoroutineManager::ResetCoroutines);
    EventManager::OnPreviousLevel.Remove(this, &UICoroutineManager::ResetCoroutines);
}

void UICoroutineManager::SetUIObjectAtStart(UIObject* uIObject, float startTime) {
    // The tutorial is asked about once, here; its end does not shorten a wait already started. A
    // startTime of 10 becomes 25 while it plays.
    const bool tutorialPlaying = ManagerLocator::Ask(&ManagerLocator::tutorialController,
                                                     &TutorialController::isTutorialPlaying, false);
    Schedule(tutorialPlaying ? startTime + kTutorialExtraSeconds : startTime, uIObject);
}

void UICoroutineManager::OpenUIAfterSecoonds(float seconds, UIObject* uIObject) {
    Schedule(seconds, uIObject);
}

// Stops the routines before the handles are cleared; without the handles a wait would run on and
// open its element in the next level.
void UICoroutineManager::ResetCoroutines() {
    for (const Coroutine& routine : activeCoroutines)
        StopCoroutine(routine);
    activeCoroutines.clear();
}

void UICoroutineManager::Schedule(float seconds, UIObject* uIObject) {
    activeCoroutines.push_back(StartCoroutine(OpenAfterSeconds(seconds, uIObject)));
}

Routine UICoroutineManager::OpenAfterSeconds(float seconds, UIObject* uIObject) {
    // The element may belong to a level that is gone by the time the wait ends.
    Ref<UIObject> target(uIObject);
    co_await WaitForSeconds(seconds);
    if (UIObject* element = target.Get()) element->Open();
}
