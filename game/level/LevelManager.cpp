#include "game/level/LevelManager.h"

#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

// [Level number and running flag] ----------------------------------------------------------------

int LevelManager::LevelIndex() {
    return StoredSettings::GetInt(LevelIndexKey, 0);
}

int LevelManager::GetCurrentLevel() {
    return LevelIndex() + 1;
}

void LevelManager::ResetStatics() {
    isLevelStarted = false;
}

// [Level order and loading] ----------------------------------------------------------------------

int LevelManager::TempLevelIndex() const {
    // Until the level records are in the scene there is one slot per level.
    return LevelIndex();
}
