/*
 * Keeps a changed level index in memory until a save holding it is acknowledged. Writing it notes
 * the carrying save in _carriedBy, and Settle, run before each read and rewrite, drops the copy
 * once the storage acknowledges that save.
 */
#include "game/core/LevelState.h"

#include "platform/Storage.h"
#include "platform/StoredSettings.h"

using orbit::platform::Storage;
using orbit::platform::StoredSettings;

int LevelState::LevelIndex() {
    Settle();
    return _unsaved ? *_unsaved : StoredSettings::GetInt(LevelIndexKey, 0);
}

int LevelState::GetCurrentLevel() {
    return LevelIndex() + 1;
}

void LevelState::SetLevelIndex(int index) {
    _unsaved = index;
    // A save noted for the previous index must not settle the new one.
    _carriedBy.reset();
    WriteUnsaved();
}

void LevelState::WriteUnsaved() {
    Settle();
    if (!_unsaved) return;
    // Outside a save the write is a save of its own; inside one, only its commit makes it one.
    if (StoredSettings::SetInt(LevelIndexKey, *_unsaved) && !Storage::Current().InTransaction())
        _carriedBy = Storage::Current().LastSave();
}

void LevelState::SaveCommitted() {
    if (_unsaved && !Storage::Current().InTransaction()) _carriedBy = Storage::Current().LastSave();
}

void LevelState::Settle() {
    if (_carriedBy && Storage::Current().IsAcknowledged(*_carriedBy)) ForgetUnsaved();
}

void LevelState::ForgetUnsaved() {
    _unsaved.reset();
    _carriedBy.reset();
}

void LevelState::ResetStatics() {
    isLevelStarted = false;
    ForgetUnsaved();
}
