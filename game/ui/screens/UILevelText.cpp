/*
 * Writes the level label when enabled and again at every level reset, choosing between the target
 * price and the level number each time.
 */
#include "game/ui/screens/UILevelText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"

namespace {
RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}
} // namespace

void UILevelText::OnEnable() {
    // Resets that happen while the label is disabled are not heard, so the text is brought up to
    // date here.
    SetText();
    EventManager::OnLevelReset.Add(this, &UILevelText::OnLevelReset);
}

void UILevelText::OnDisable() {
    EventManager::OnLevelReset.Remove(this, &UILevelText::OnLevelReset);
}

void UILevelText::OnLevelReset() {
    SetText();
}

void UILevelText::SetText() {
    const int level = LevelManager::GetCurrentLevel();
    RemoteConfigManager* remote = Remote();
    std::string text;
    // Without a remote config the plain level is shown, and price keeps its earlier value.
    if (remote && remote->isTargetTextActive) {
        price = LevelManager::TargetPrice(level);
        text = "TARGET " + Helpers::GetTextFromInt(price) + "$";
    } else {
        text = "LEVEL " + std::to_string(level);
    }
    if (_levelText) _levelText->text = text;
}
