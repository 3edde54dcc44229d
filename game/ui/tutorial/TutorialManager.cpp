/*
 * Switches the hint objects so that one index is active at a time, and remembers in the stored
 * settings which level ids have been asked about.
 */
#include "game/ui/tutorial/TutorialManager.h"

#include <string>

#include "engine/GameObject.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

void TutorialManager::OpenAnim(TutorialAnims val) {
    const int index = static_cast<int>(val);
    // A value matching no index deactivates every entry, as Close does.
    for (int i = 0; i < static_cast<int>(anims.size()); ++i)
        if (anims[i]) anims[i]->SetActive(i == index);
}

void TutorialManager::Close() {
    for (orbit::GameObject* anim : anims)
        if (anim) anim->SetActive(false);
}

// Asking also marks the level, so a caller must keep the first answer.
bool TutorialManager::GetTutorial(int levelID) {
    const std::string key = "tutorial" + std::to_string(levelID);
    if (StoredSettings::GetInt(key, 0) != 0) return true;
    StoredSettings::SetInt(key, 1);
    return false;
}
