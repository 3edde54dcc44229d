#pragma once
// The level manager of the game scene.
//
// Sections:
//   [Level number and running flag]  static state every subsystem reads: the stored level index,
//                                    the level number derived from it, the level-running flag
//   [Level order and loading]        the scene component: level order, loading, advancing, going back
#include "engine/Component.h"
#include "game/core/ExecutionOrder.h"

class LevelManager : public orbit::Component {
public:
    // [Level number and running flag] ------------------------------------------------------------
    static constexpr const char* LevelIndexKey = "LevelIndexKey"; // never level-scoped

    // The stored 0-based level index, read from the stored settings on every call (0 when absent).
    static int LevelIndex();
    // The level number shown to the player and used in level-scoped keys: LevelIndex() + 1.
    static int GetCurrentLevel();
    // True while the loaded level runs. Set right after OnLevelStart was raised, cleared when the
    // level stops; listeners of OnLevelStart still see false.
    static inline bool isLevelStarted = false;

    static void ResetStatics();

    // [Level order and loading] ------------------------------------------------------------------
    int ExecutionOrder() const override { return ExecutionOrder::LevelManager; }

    // The level slot: the stored level index modulo the number of level records.
    int TempLevelIndex() const;
};
