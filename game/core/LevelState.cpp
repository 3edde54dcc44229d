/*
 * Keeps the level index readable while the save that carries it may not be on disk yet. A new
 * index goes into memory and the stored settings together; reads prefer the memory copy until
 * storage acknowledges the recorded save, then use the stored value again.
 */
#include "game/core/LevelState.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"

using orbit::platform::Storage;
using orbit::platform::StoredSettings;

int LevelState::LevelIndex() {
    Settle();
    if (_unsaved.get()) return *_unsaved.get();
    const std::int64_t stored = StoredSettings::GetLong(LevelIndexKey, 0);
    if (stored >= 0 && stored <= kMaxLevelIndex) return static_cast<int>(stored);
    return RepairStored(stored);
}

// A stored 120000 becomes 99999, shown as level 100000, and -3 becomes 0. The result stays in
// memory, so the next read returns it without a second warning.
int LevelState::RepairStored(std::int64_t stored) {
    const int repaired = static_cast<int>(std::clamp<std::int64_t>(stored, 0, kMaxLevelIndex));
    orbit::Debug::LogWarning("The stored level index \"" + std::string(LevelIndexKey) + "\" is " +
                             std::to_string(stored) + ", outside 0 to " + std::to_string(kMaxLevelIndex) +
                             "; using " + std::to_string(repaired) + " (level " +
                             std::to_string(repaired + 1) + ").");
    _unsaved = std::optional<int>(repaired);
    _carriedBy.get().reset();
    return repaired;
}

int LevelState::GetCurrentLevel() {
    return LevelIndex() + 1;
}

void LevelState::SetLevelIndex(int index) {
    _unsaved = std::optional<int>(std::clamp(index, 0, kMaxLevelIndex));
    // The earlier save's number must go with the old index, or its acknowledgement would drop the
    // new one.
    _carriedBy.get().reset();
    WriteUnsaved();
}

void LevelState::WriteUnsaved() {
    Settle();
    if (!_unsaved.get()) return;
    // Outside a save the write is a save of its own; inside one, only its commit makes it one.
    if (StoredSettings::SetInt(LevelIndexKey, *_unsaved.get()) && !Storage::Current().InTransaction())
        _carriedBy.get() = Storage::Current().LastSave();
}

// A write inside a transaction records no save number, and without one Settle never drops the
// memory copy.
void LevelState::SaveCommitted() {
    if (_unsaved.get() && !Storage::Current().InTransaction())
        _carriedBy.get() = Storage::Current().LastSave();
}

void LevelState::Settle() {
    if (_carriedBy.get() && Storage::Current().IsAcknowledged(*_carriedBy.get())) ForgetUnsaved();
}

void LevelState::ForgetUnsaved() {
    _unsaved.get().reset();
    _carriedBy.get().reset();
}

void LevelState::Lend(orbit::World& borrower) {
    orbit::World& lender = orbit::World::Current();
    borrower.Borrow(_unsaved, lender);
    borrower.Borrow(_carriedBy, lender);
}
