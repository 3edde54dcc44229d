#pragma once
// The level number and the running flag: the part of the level manager that every layer reads.
// LevelManager exposes the same state under its own names.
//
// The level index lives in the stored settings, but until the save that wrote it is on disk (the
// save writer acknowledged it; while saves fail, a full disk) the level the game has moved to is
// also kept here and read from here: a won level stays won in play, and every later save writes
// it again until one is acknowledged.
//
// A stored index outside 0 ... MaxLevelIndex (a file edited by hand, a foreign save code) is
// repaired with one warning and kept here like a level not yet on disk, so the next save writes
// the repair; the game never moves beyond MaxLevelIndex.
#include <cstdint>
#include <optional>

#include "engine/World.h"

class LevelState {
public:
    static constexpr const char* LevelIndexKey = "LevelIndexKey"; // never level-scoped
    static constexpr int kMaxLevelIndex = 99999; // level 100000: beyond any play, far from overflow

    // The 0-based level index: the one not yet on disk when a save of it failed, else the stored
    // one (0 when absent).
    static int LevelIndex();
    // The level number shown to the player and used in level-scoped keys: LevelIndex() + 1.
    static int GetCurrentLevel();
    // Moves the game to `index` (kept within 0 ... MaxLevelIndex) and writes it (inside the caller's save
    // when one is open).
    static void SetLevelIndex(int index);
    // Writes the level index again when it is not on disk yet; part of every save of the game.
    static void WriteUnsaved();
    // The save that wrote the level index committed: once the writer acknowledges it, the stored
    // value holds again.
    static void SaveCommitted();
    // Drops a level index not yet on disk (the save was wiped).
    static void ForgetUnsaved();
    // True while the loaded level runs. Set right after OnLevelStart was raised, cleared when the
    // level stops; listeners of OnLevelStart still see false.
    static inline orbit::HeldValue<bool> isLevelStarted;

    // `borrower` sees the current world's level index from now on (a side run on the same level);
    // its running flag stays its own.
    static void Lend(orbit::World& borrower);

    LevelState() = delete;

private:
    // Forgets the unsaved level once the save that carried it is on disk.
    static void Settle();
    static int RepairStored(std::int64_t stored);

    static inline orbit::HeldValue<std::optional<int>> _unsaved;
    static inline orbit::HeldValue<std::optional<std::uint64_t>> _carriedBy; // the save that wrote _unsaved
};
