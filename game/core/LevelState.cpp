#include "game/core/LevelState.h"

#include "platform/StoredSettings.h"

int LevelState::LevelIndex() {
    return orbit::platform::StoredSettings::GetInt(LevelIndexKey, 0);
}

int LevelState::GetCurrentLevel() {
    return LevelIndex() + 1;
}

void LevelState::ResetStatics() {
    isLevelStarted = false;
}
