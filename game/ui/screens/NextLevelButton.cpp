/*
 * Checks on each enable whether the free step forward is available, and takes it on a tap.
 */
#include "game/ui/screens/NextLevelButton.h"

#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"

void NextLevelButton::OnEnable() {
    UIButtonObject::OnEnable();
    if (!(Helpers::IsLevelSystemLoadActive() && Helpers::NextLevelFreeAvailable())) Close();
}

void NextLevelButton::OnClickButton() {
    ManagerLocator::Tell(&ManagerLocator::levelManager, &LevelManager::NextLevel);
    // UIManager listens to this event and hides the in-game screen.
    if (EventManager::OnPreviousLevel.HasSubscribers()) EventManager::OnPreviousLevel.Invoke();
}
