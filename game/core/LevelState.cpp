#include "game/core/LevelState.h"

#include "platform/Storage.h"
#include "platform/StoredSettings.h"

using orbit::platform::Storage;
using orbit::platform::StoredSettings;

int LevelState::LevelIndex() {
    return _unsaved ? *_unsaved : StoredSettings::GetInt(LevelIndexKey, 0);
}

int LevelState::GetCurrentLevel() {
    return LevelIndex() + 1;
}

void LevelState::SetLevelIndex(int index) {
    _unsaved = index;
    WriteUnsaved();
}

void LevelState::WriteUnsaved() {
    if (!_unsaved) return;
    // Outside a save the write is on disk when it returns; inside one, only its commit says so.
    if (StoredSettings::SetInt(LevelIndexKey, *_unsaved) && !Storage::Current().InTransaction())
        _unsaved.reset();
}

void LevelState::SaveCommitted() {
    if (!Storage::Current().InTransaction()) _unsaved.reset();
}

void LevelState::ForgetUnsaved() {
    _unsaved.reset();
}

void LevelState::ResetStatics() {
    isLevelStarted = false;
    _unsaved.reset();
}
