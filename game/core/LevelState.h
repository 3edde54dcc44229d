#pragma once
// The level number and the running flag: the part of the level manager that every layer reads.
// LevelManager exposes the same state under its own names.
class LevelState {
public:
    static constexpr const char* LevelIndexKey = "LevelIndexKey"; // never level-scoped

    // The stored 0-based level index, read from the stored settings on every call (0 when absent).
    static int LevelIndex();
    // The level number shown to the player and used in level-scoped keys: LevelIndex() + 1.
    static int GetCurrentLevel();
    // True while the loaded level runs. Set right after OnLevelStart was raised, cleared when the
    // level stops; listeners of OnLevelStart still see false.
    static inline bool isLevelStarted = false;

    static void ResetStatics();

    LevelState() = delete;
};
