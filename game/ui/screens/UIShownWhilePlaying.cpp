/*
 * Follows the level events while enabled and turns target on or off with them; a null target is
 * ignored.
 */
#include "game/ui/screens/UIShownWhilePlaying.h"

#include "engine/GameObject.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"

void UIShownWhilePlaying::OnEnable() {
    EventManager::OnLevelStart.Add(this, &UIShownWhilePlaying::Show);
    EventManager::OnLevelReset.Add(this, &UIShownWhilePlaying::Hide);
    EventManager::OnLevelWin.Add(this, &UIShownWhilePlaying::Hide);
    // Level events raised while this was disabled did not reach it, so the present state is read
    // once here; otherwise target could stay wrong until the next event.
    if (LevelManager::isLevelStarted)
        Show();
    else
        Hide();
}

void UIShownWhilePlaying::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &UIShownWhilePlaying::Show);
    EventManager::OnLevelReset.Remove(this, &UIShownWhilePlaying::Hide);
    EventManager::OnLevelWin.Remove(this, &UIShownWhilePlaying::Hide);
}

void UIShownWhilePlaying::Show() {
    if (target) target->SetActive(true);
}

void UIShownWhilePlaying::Hide() {
    if (target) target->SetActive(false);
}
