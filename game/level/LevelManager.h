#pragma once
// The level manager of the game scene.
//
// Sections:
//   [Level number and running flag]  LevelState under the level manager's names
//   [Level order and loading]        the scene component: level order, loading, advancing, going back
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/LevelState.h"

namespace orbit {
class GameObject;
}
class LevelData;

class LevelManager : public orbit::Component {
public:
    // [Level number and running flag] ------------------------------------------------------------
    // The game's names for LevelState, kept so callers above the core read as before.
    static constexpr const char* LevelIndexKey = LevelState::LevelIndexKey;
    static int LevelIndex() { return LevelState::LevelIndex(); }
    static int GetCurrentLevel() { return LevelState::GetCurrentLevel(); }
    static inline orbit::HeldValue<bool>& isLevelStarted = LevelState::isLevelStarted;

    // [Level order and loading] ------------------------------------------------------------------
    int ExecutionOrder() const override { return ExecutionOrder::kLevelManager; }

    // The level slot: the stored level index modulo the number of level records.
    int TempLevelIndex() const;

    // --- Editor values -------------------------------------------------------------------------
    std::vector<const LevelData*>& levelDataList() { return _levelDataList; }
    const std::vector<const LevelData*>& levelDataList() const { return _levelDataList; }

    // --- State ---------------------------------------------------------------------------------
    int activeLevelId = 0;                       // 1-based position of the loaded record
    const LevelData* currentLevelData = nullptr; // the loaded record; null before the first load

    int GetActiveLevelID() const { return activeLevelId; }
    const LevelData* GetCurrentLevelData() const { return currentLevelData; }
    // The level's copy in the scene; null before the first load.
    orbit::GameObject* currentLevel() const { return _currentLevel.Get(); }

    // The level id (1 ... record count) played as level number `activeLevel`, through the remote
    // order "level_indexes" and its loop start "level_loop_start_index".
    int GetLevel(int activeLevel) const;
    // Replaces the level's copy with one of record `levelId`, places the camera and announces the
    // reset. Ids outside 1 ... record count wrap onto a record.
    void LoadLevel(int levelId);
    // Starts the loaded level: raises OnLevelStart, then sets isLevelStarted.
    void StartLevel();
    // Loads the level of level number activeLevel + 1 without touching the stored level index.
    void StartLevel(int activeLevel);
    // Advances: per-level saves when the remote level system is on, a fresh start otherwise.
    void NextLevel();
    // Goes back one level (level system).
    void PreviousLevel();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Target price of level number `level`: entry (level - 1) modulo the count of "phase_prices".
    static int TargetPrice(int level);

    // Splits an order text at "," (exposed for tests).
    static std::vector<std::string> SplitOrder(const std::string& levelIndexes);

private:
    // Editor values: the scene's builder sets them through the accessors above.
    std::vector<const LevelData*> _levelDataList; // record at position p has the level id p + 1

    void StopLevel();
    void SavePersistentData(bool showedRateUs);
    void SetCamera(const LevelData& levelData);
    void ReloadButtons();
    void NewSystemNextLevel();
    void OldSystemNextLevel();
    // Record count, at least 1 so modulo never divides by zero.
    int RecordCount() const;
    // ((id - 1) mod count) + 1 with a non-negative modulo.
    int WrapLevelId(int levelId) const;
    int LoopStart(int entryCount) const;

    orbit::Ref<orbit::GameObject> _currentLevel;
    // The bad loop start last warned about, so the warning comes once, not at every lookup.
    mutable int _warnedLoopStart = 0;
    mutable int _warnedEntryCount = -1;
};
