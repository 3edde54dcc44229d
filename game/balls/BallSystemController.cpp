/*
 * Shares the level's work among a list of ball systems, of which the first _currentSystemCount are
 * open. Each upgrade comes as a pair: the Can... test moves that upgrade's cursor to a system that
 * can take it, and the matching call then acts on the system at the cursor and steps on, so
 * purchases go round the systems in turn. Booster grants start from the add-ball cursor but search
 * with a copy of it. Awake registers the controller and loads; saving and loading share helpers
 * that differ only by a key prefix, and systems are loaded before rings.
 */
#include "game/balls/BallSystemController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallSystem.h"
#include "game/core/BallServices.h"
#include "game/core/EventManager.h"
#include "platform/SaveStore.h"
#include "platform/SaveTransaction.h"

using namespace orbit;
using orbit::platform::SaveStore;

BallSystemController* BallSystemController::Instance() {
    return _instance.get().Get();
}

void BallSystemController::Register(BallSystemController* controller) {
    _instance.get() = controller;
}

void BallSystemController::Awake() {
    // The game manager's periodic save reaches the registered controller only.
    if (BallSystemController* previous = _instance.get().Get())
        EventManager::OnSaveGameState.Remove(previous, &BallSystemController::SaveGameState);
    // Set before LoadState, so code that asks for Instance() while the systems are being rebuilt
    // gets this controller.
    _instance.get() = this;
    EventManager::OnSaveGameState.Add(this, &BallSystemController::SaveGameState);
    LoadState();
}

void BallSystemController::OnDestroy() {
    EventManager::OnSaveGameState.Remove(this, &BallSystemController::SaveGameState);
}

// The argument is ignored, so the state is written on resuming as well as on pausing.
void BallSystemController::OnApplicationPause(bool /*paused*/) {
    SaveState();
}

void BallSystemController::OnApplicationQuit() {
    SaveState();
}

// --- Status and systems ------------------------------------------------------------------------

bool BallSystemController::CanAddBallSystem() const {
    // The count is also the index of the next system to open, so it must stay below the list's
    // size for EnableBallSystem to have an entry to use.
    return _currentSystemCount < static_cast<int>(_ballSystems.size());
}

bool BallSystemController::IsMultipleSystem() const {
    // Counts the listed systems, not the open ones: a level with three systems and one open is
    // already a multiple one.
    return _ballSystems.size() > 1;
}

bool BallSystemController::IsMerging() const {
    for (const BallSystem* system : _ballSystems)
        if (system && system->gameObject().activeInHierarchy() && system->ballAdder &&
            system->ballAdder->IsMerging())
            return true;
    return false;
}

// Opens the next system in list order. With one of three open, it activates index 1 and the count
// becomes 2. A null entry still uses up its place, so the count keeps matching the list positions.
void BallSystemController::EnableBallSystem() {
    if (!CanAddBallSystem()) return;
    if (BallSystem* system = _ballSystems[static_cast<std::size_t>(_currentSystemCount)])
        system->gameObject().SetActive(true);
    ++_currentSystemCount;
}

void BallSystemController::AddNewBallSystem() {
    if (!CanAddBallSystem()) return;
    EnableBallSystem();
    // EnableBallSystem has already raised the count, so the system just opened is at count - 1.
    // Its first ball goes straight to its own adder, which leaves the add-ball cursor where it
    // was.
    BallSystem* system = _ballSystems[static_cast<std::size_t>(_currentSystemCount - 1)];
    if (!system) return;
    if (system->ballAdder) system->ballAdder->AddBall();
    if (system->ballCircleAdder) system->ballCircleAdder->GenerateBallCirclesOnReset(BallCircleStats{});
}

// Answers 1 for an index outside the list and for a system without a mover. The range is the whole
// list, so a system that is not open yet is asked too.
int BallSystemController::GetSystemSpeedDirection(int systemIndex) const {
    if (systemIndex < 0 || systemIndex >= static_cast<int>(_ballSystems.size())) return 1;
    const BallSystem* system = _ballSystems[static_cast<std::size_t>(systemIndex)];
    return system && system->ballMover ? system->ballMover->CurrentSpeedDirection() : 1;
}

void BallSystemController::BoostSpeed() {
    for (int i = 0; i < _currentSystemCount; ++i)
        if (BallSystem* system = ActiveSystemAt(i); system && system->ballMover)
            system->ballMover->BoostSpeed();
}

BallSystem* BallSystemController::ActiveSystemAt(int index) const {
    // Cursors are stepped without wrapping, so an index equal to the count is normal here. With
    // two open systems and a cursor at 2 the result is null, and callers must check for it.
    if (index < 0 || index >= _currentSystemCount || index >= static_cast<int>(_ballSystems.size()))
        return nullptr;
    return _ballSystems[static_cast<std::size_t>(index)];
}

// --- Upgrade tests and their applications ------------------------------------------------------

template <class Test> bool BallSystemController::ChooseSystem(int& cursor, Test test) {
    // Tries each open system once, starting at the cursor. On success the cursor is left on the
    // system found, which is what the matching apply call relies on; on failure it is unchanged.
    const int n = _currentSystemCount;
    if (n <= 0) return false;
    for (int step = 0; step < n; ++step) {
        // Wraps a cursor that has run past the end: with n = 3 and cursor = 3, the steps try 0, 1
        // and 2. Adding n before the second remainder keeps the index from being negative, since %
        // keeps the sign in C++.
        const int index = ((cursor + step) % n + n) % n;
        BallSystem* system = ActiveSystemAt(index);
        if (system && test(*system)) {
            cursor = index;
            return true;
        }
    }
    return false;
}

// The test is not a plain query: it may move the cursor, so call it right before AddBall, which
// looks at the cursor's system alone and does not search.
bool BallSystemController::CanAddBall() {
    return ChooseSystem(_addBallIndex,
                        [](BallSystem& s) { return s.ballAdder && s.ballAdder->CanAddBall(); });
}

void BallSystemController::AddBall() {
    if (BallSystem* system = ActiveSystemAt(_addBallIndex); system && system->ballAdder)
        system->ballAdder->AddBall();
    // Steps on even when no ball was added. The value is left unwrapped, because ChooseSystem
    // wraps it at the next test.
    ++_addBallIndex;
}

// Merges have a cursor of their own, so buying balls does not change which system merges next.
bool BallSystemController::CanMergeBalls() {
    return ChooseSystem(_mergeBallsIndex,
                        [](BallSystem& s) { return s.ballAdder && s.ballAdder->CanMergeBalls(); });
}

void BallSystemController::MergeBalls() {
    if (BallSystem* system = ActiveSystemAt(_mergeBallsIndex); system && system->ballAdder)
        system->ballAdder->MergeBalls();
    ++_mergeBallsIndex;
}

bool BallSystemController::CanAddBallCircle() {
    return ChooseSystem(_addBallCircleIndex, [](BallSystem& s) {
        return s.ballCircleAdder && s.ballCircleAdder->CanAddBallCircle();
    });
}

void BallSystemController::AddBallCircle() {
    if (BallSystem* system = ActiveSystemAt(_addBallCircleIndex); system && system->ballCircleAdder)
        system->ballCircleAdder->AddBallCircle();
    ++_addBallCircleIndex;
}

bool BallSystemController::CanIncreaseBallCircleLevel() {
    return ChooseSystem(_increaseBallCircleLevelIndex, [](BallSystem& s) {
        return s.ballCircleAdder && s.ballCircleAdder->CanIncreaseBallCircleLevel();
    });
}

void BallSystemController::IncreaseBallCircleLevel() {
    if (BallSystem* system = ActiveSystemAt(_increaseBallCircleLevelIndex); system && system->ballCircleAdder)
        system->ballCircleAdder->IncreaseBallCircleLevel();
    ++_increaseBallCircleLevelIndex;
}

// --- Booster grants ----------------------------------------------------------------------------
// A granted ball goes to the system at the add-ball cursor when that system is active and has
// room; otherwise to the next active system with room, and failing that to a free slot of a system
// playing a merge (the merge's own slots are taken, so the ball leaves it alone). The offer tested
// for room before the advert ran, but a purchase during the advert may have moved the cursor past
// the active systems or filled the chosen one, and a watched advert must not hand its ball to a
// hidden system.

BallSystem* BallSystemController::GrantTarget() {
    BallSystem* system = ActiveSystemAt(_addBallIndex);
    if (system && system->ballAdder && system->ballAdder->CanAddBall()) return system;
    // The copy lets the search move freely. With two open systems and the cursor at 2, the search
    // tries 0 and then 1 while _addBallIndex stays 2.
    int choice = _addBallIndex; // the grant keeps the cursor's own count
    if (ChooseSystem(choice, [](BallSystem& s) { return s.ballAdder && s.ballAdder->CanAddBall(); }))
        return ActiveSystemAt(choice);
    // Reached when no system passes CanAddBall. The failed search left the copy unchanged, so this
    // one starts from the same place with the looser test.
    if (ChooseSystem(choice, [](BallSystem& s) { return s.ballAdder && s.ballAdder->HasEmptySlot(); }))
        return ActiveSystemAt(choice);
    return nullptr;
}

bool BallSystemController::CanGrantBall() {
    // Unlike CanAddBall this leaves the cursor alone, so asking repeatedly does not change whose
    // turn it is.
    return GrantTarget() != nullptr;
}

void BallSystemController::AddSpecialBall(int specialBallDuration) {
    // Every system GrantTarget returns has been tested for an adder, so the pointer is used
    // without another check.
    if (BallSystem* system = GrantTarget())
        system->ballAdder->AddSpecialBall(specialBallDuration);
    else
        _owedSpecialBall = specialBallDuration;
    // The turn is counted here even if the ball is only owed, which is why Update does not step
    // the cursor when it places the ball later.
    ++_addBallIndex;
}

void BallSystemController::Update() {
    if (!_owedSpecialBall) return;
    if (BallSystem* system = GrantTarget()) {
        system->ballAdder->AddSpecialBall(*_owedSpecialBall);
        // Clearing the debt straight after placing keeps the next frame from adding the same ball
        // again.
        _owedSpecialBall.reset();
    }
}

void BallSystemController::AddBallLevel(int ballLevel) {
    BallSystem* system = GrantTarget();
    if (!system) system = ActiveSystemAt(0); // every system full: the first one, which stays full
    // The adder is checked here because the fallback system, unlike one from GrantTarget, has not
    // been tested for one.
    if (system && system->ballAdder) system->ballAdder->AddBallWithLevel(ballLevel);
    ++_addBallIndex;
}

// --- Saving and loading ------------------------------------------------------------------------

std::string BallSystemController::LevelPrefix() {
    // The number goes directly before the key: level 7 gives "7BallSystemCount" and "7BallStats0".
    return std::to_string(BallServices::CurrentLevel());
}

void BallSystemController::SaveGameState() {
    SaveState();
}

void BallSystemController::SaveState() {
    // Lives until the end of the function, so it spans both the ball and the ring records.
    platform::SaveTransaction transaction;
    if (BallServices::LevelSystemActive()) {
        SaveLevelBallSystems();
        SaveLevelBallCircles();
    } else {
        SaveBallSystems();
        SaveBallCircles();
    }
}

void BallSystemController::LoadState() {
    LoadGameState();
}

void BallSystemController::LoadGameState() {
    if (BallServices::IsLevelSystemLoadActive()) {
        // Systems must come first: LoadCircles walks _currentSystemCount, which is raised while
        // the systems load.
        LoadLevelBallSystems();
        LoadLevelBallCircles();
    } else {
        LoadBallSystems();
        LoadBallCircles();
    }
}

void BallSystemController::SaveBallSystems() {
    SaveSystems("");
}
void BallSystemController::SaveBallCircles() {
    SaveCircles("");
}
void BallSystemController::LoadBallSystems() {
    LoadSystems("");
}
void BallSystemController::LoadBallCircles() {
    LoadCircles("");
}
void BallSystemController::SaveLevelBallSystems() {
    SaveSystems(LevelPrefix());
}
void BallSystemController::SaveLevelBallCircles() {
    SaveCircles(LevelPrefix());
}
void BallSystemController::LoadLevelBallSystems() {
    LoadSystems(LevelPrefix());
}
void BallSystemController::LoadLevelBallCircles() {
    LoadCircles(LevelPrefix());
}

void BallSystemController::SaveSystems(const std::string& prefix) {
    SaveStore::SetInt(prefix + BallSystemCountKey, _currentSystemCount);
    for (int i = 0; i < _currentSystemCount; ++i) {
        BallSystem* system = ActiveSystemAt(i);
        // A system without an adder writes no record but keeps its number, so the keys of later
        // systems still match their list positions.
        if (!system || !system->ballAdder) continue;
        SaveStore::SetRecord(prefix + BallStatsKey + std::to_string(i),
                             system->ballAdder->GetBallStats().ToJson());
    }
}

void BallSystemController::SaveCircles(const std::string& prefix) {
    for (int i = 0; i < _currentSystemCount; ++i) {
        BallSystem* system = ActiveSystemAt(i);
        if (!system || !system->ballCircleAdder) continue;
        SaveStore::SetRecord(prefix + BallCircleStatsKey + std::to_string(i),
                             system->ballCircleAdder->GetBallCircleStats().ToJson());
    }
}

// Returns a count between 0 and the list's size, where 0 means a fresh start. With three systems
// listed, a stored 5 gives 3 and a stored -2 gives 0.
int BallSystemController::ReadSystemCount(const std::string& prefix) {
    const std::string key = prefix + BallSystemCountKey;
    const int stored = SaveStore::GetInt(key, 0);
    const int listed = static_cast<int>(_ballSystems.size());
    if (stored < 0) {
        Debug::LogWarning("Save record " + key + " holds " + std::to_string(stored) +
                          " ball systems; starting the level fresh.");
        return 0;
    }
    if (stored > listed) {
        Debug::LogWarning("Save record " + key + " holds " + std::to_string(stored) +
                          " ball systems but the level has " + std::to_string(listed) + "; using " +
                          std::to_string(listed) + ".");
        return listed;
    }
    return stored;
}

namespace {

// Repairs a ball record against the slots of its system; one warning per repair.
BallStats RepairBallStats(BallStats stats, const BallAdder& adder, const std::string& key) {
    const int slots = adder.SlotCount();
    if (static_cast<int>(stats.ballLevels.size()) > slots) {
        Debug::LogWarning("Save record " + key + " has " + std::to_string(stats.ballLevels.size()) +
                          " ball entries but the system has " + std::to_string(slots) +
                          " slots; ignoring the rest.");
        // Cut before the loop, which uses the same index for the record and for the adder's slots.
        // A record shorter than the slots is left short.
        stats.ballLevels.resize(static_cast<std::size_t>(slots));
    }
    for (std::size_t i = 0; i < stats.ballLevels.size(); ++i) {
        int& level = stats.ballLevels[i];
        const BallController* slot = adder.ballList()[i];
        // At least 1, so a ball in a slot with no looks listed is kept at level 1. With four looks
        // a stored 9 becomes 4, and a stored 0 passes as an empty slot.
        const int highest = slot ? std::max(1, static_cast<int>(slot->ballLevels().size())) : 1;
        if (level < 0) {
            Debug::LogWarning("Save record " + key + " slot " + std::to_string(i) + " holds ball level " +
                              std::to_string(level) + "; reading it as empty.");
            level = 0;
        } else if (level > highest) {
            Debug::LogWarning("Save record " + key + " slot " + std::to_string(i) + " holds ball level " +
                              std::to_string(level) + "; reading it as level " + std::to_string(highest) +
                              ".");
            level = highest;
        }
    }
    return stats;
}

BallCircleStats RepairBallCircleStats(BallCircleStats stats, const BallCircleAdder& adder,
                                      const std::string& key) {
    // Rings the adder already counts are taken off: with ten listed and one counted, a stored 12
    // is cut to 9.
    const int rings = static_cast<int>(adder.ballCircleList().size()) - adder.currentBallCircleCount();
    if (stats.ballCircleCount < 0 || stats.ballCircleCount > rings) {
        // std::clamp needs an upper bound no lower than the lower one, so a negative remainder is
        // raised to 0 first.
        const int fixed = std::clamp(stats.ballCircleCount, 0, std::max(0, rings));
        Debug::LogWarning("Save record " + key + " shows " + std::to_string(stats.ballCircleCount) +
                          " rings but the system has " + std::to_string(rings) + "; showing " +
                          std::to_string(fixed) + ".");
        stats.ballCircleCount = fixed;
    }
    if (stats.ballCircleLevel < 1 || stats.ballCircleLevel > BallCircleAdder::MaxBallCircleLevel) {
        const int fixed = std::clamp(stats.ballCircleLevel, 1, BallCircleAdder::MaxBallCircleLevel);
        Debug::LogWarning("Save record " + key + " holds ring level " +
                          std::to_string(stats.ballCircleLevel) + "; using level " + std::to_string(fixed) +
                          ".");
        stats.ballCircleLevel = fixed;
    }
    return stats;
}

} // namespace

void BallSystemController::LoadSystems(const std::string& prefix) {
    const int n = ReadSystemCount(prefix);
    if (n == 0) {
        // A fresh start gives the system its first ball and ring itself, so there is no record to
        // read.
        AddNewBallSystem();
        return;
    }
    for (int i = 0; i < n; ++i) {
        // Must run before ActiveSystemAt(i), which returns null until the count has passed i. The
        // two stay in step because the count is 0 when Awake starts the load.
        EnableBallSystem();
        BallSystem* system = ActiveSystemAt(i);
        if (!system || !system->ballAdder) continue;
        const std::string key = prefix + BallStatsKey + std::to_string(i);
        // Stays at its default when the record is absent or unreadable, and the adder is still
        // called with it.
        BallStats stats;
        if (std::optional<std::string> text = SaveStore::GetRecord(key)) {
            if (std::optional<BallStats> parsed = BallStats::FromJson(*text))
                stats = RepairBallStats(std::move(*parsed), *system->ballAdder, key);
            else
                Debug::LogWarning("Save record " + key + " is not a ball record; reading it as absent.");
        }
        system->ballAdder->GenerateBallsOnReset(stats);
    }
}

// Tests the stored count again: zero and below are the values for which LoadSystems took the fresh
// start.
void BallSystemController::LoadCircles(const std::string& prefix) {
    // A fresh level (no stored count) has its one ring from AddNewBallSystem already.
    if (SaveStore::GetInt(prefix + BallSystemCountKey, 0) <= 0) return;
    for (int i = 0; i < _currentSystemCount; ++i) {
        BallSystem* system = ActiveSystemAt(i);
        if (!system || !system->ballCircleAdder) continue;
        const std::string key = prefix + BallCircleStatsKey + std::to_string(i);
        // The default record goes through the same repair as a stored one, so it too is fitted to
        // the system's rings.
        BallCircleStats stats;
        if (std::optional<std::string> text = SaveStore::GetRecord(key)) {
            if (std::optional<BallCircleStats> parsed = BallCircleStats::FromJson(*text))
                stats = *parsed;
            else
                Debug::LogWarning("Save record " + key + " is not a ring record; reading it as absent.");
        }
        system->ballCircleAdder->GenerateBallCirclesOnReset(
            RepairBallCircleStats(stats, *system->ballCircleAdder, key));
    }
}
