/*
 * Checks on each enable whether there is a level to go back to, and goes there on a tap.
 */
#include "game/ui/screens/PreviousLevelButton.h"

#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"

void PreviousLevelButton::OnEnable() {
    UIButtonObject::OnEnable();
    if (!(Helpers::IsLevelSystemLoadActive() && LevelManager::GetCurrentLevel() > 1)) Close();
}

void PreviousLevelButton::OnClickButton() {
    // Listeners run before PreviousLevel is called, the reverse of NextLevelButton's order.
    if (EventManager::OnPreviousLevel.HasSubscribers()) EventManager::OnPreviousLevel.Invoke();
    ManagerLocator::Tell(&ManagerLocator::levelManager, &LevelManager::PreviousLevel);
}
