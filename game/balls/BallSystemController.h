#pragma once
// The level's single entry point to its ball systems: routes upgrades to systems in turn (one
// cursor per kind), grants booster balls and boosts, tells each system's direction, and saves the
// systems to the save store and rebuilds them from it when the level is created.
//
// Records read from the save store are taken defensively: a number of systems beyond the level's
// list is cut to the list; ball entries beyond the slots are ignored, a level below 0 reads as
// empty and one above the highest look as the highest look; a ring count is cut to the ring list
// and a ring level kept within 1 ... 20; a record that is not JSON of the right shape reads as
// absent. Each repair logs one warning.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/World.h"

class BallSystem;
class BallAdder;
class BallCircleAdder;

class BallSystemController : public orbit::Component {
public:
    static constexpr const char* BallSystemCountKey = "BallSystemCount";
    static constexpr const char* BallStatsKey = "BallStats";
    static constexpr const char* BallCircleStatsKey = "BallCircleStats";

    static BallSystemController* Instance();
    // Puts a controller back as the registered one (a side run's copy of the level registers its own).
    static void Register(BallSystemController* controller);

    // --- Editor values -----------------------------------------------------------------------
    const orbit::Prefab* specialBallModel = nullptr; // spawned by a slot for a special ball
    std::vector<BallSystem*>& ballSystems() { return _ballSystems; }
    const std::vector<BallSystem*>& ballSystems() const { return _ballSystems; }

    // Status and systems.
    bool CanAddBallSystem() const;
    bool IsMultipleSystem() const;
    // Whether a merge is playing in some active system: its slots are neither free nor matched yet.
    bool IsMerging() const;
    void AddNewBallSystem();
    int GetSystemSpeedDirection(int systemIndex) const;
    const orbit::Prefab* GetSpecialBallModel() const { return specialBallModel; }
    void BoostSpeed();

    // Test-then-apply pairs.
    bool CanAddBall();
    void AddBall();
    bool CanMergeBalls();
    void MergeBalls();
    bool CanAddBallCircle();
    void AddBallCircle();
    bool CanIncreaseBallCircleLevel();
    void IncreaseBallCircleLevel();

    // Booster grants (they use the add-ball cursor).
    // Whether a granted ball would find a slot now: an advert for one must not be taken otherwise.
    bool CanGrantBall();
    // A watched advert's ball that finds every slot taken (a purchase took the last one while the
    // advert ran) is owed, and placed in the first slot that frees.
    void AddSpecialBall(int specialBallDuration);
    void AddBallLevel(int ballLevel);

    void Update() override; // places an owed special ball

    // Saving and loading.
    void SaveGameState();
    void SaveState();
    void LoadState();

    // Read-outs for tools and tests.
    int GetCurrentSystemCount() const { return _currentSystemCount; }
    int addBallIndex() const { return _addBallIndex; }
    int mergeBallsIndex() const { return _mergeBallsIndex; }
    int addBallCircleIndex() const { return _addBallCircleIndex; }
    int increaseBallCircleLevelIndex() const { return _increaseBallCircleLevelIndex; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Editor values: the scene's builder sets them through the accessors above.
    std::vector<BallSystem*> _ballSystems; // every system; only the first few active

    template <class Test> bool ChooseSystem(int& cursor, Test test);
    // The system at the cursor when it is active, otherwise null.
    BallSystem* ActiveSystemAt(int index) const;
    // Where a booster's ball goes: the cursor's system when active with room, else the next one,
    // else an active system with a free slot (one playing a merge); null when every slot is taken.
    BallSystem* GrantTarget();

    void LoadGameState();
    void EnableBallSystem();
    void LoadBallSystems();
    void LoadBallCircles();
    void SaveBallSystems();
    void SaveBallCircles();
    void LoadLevelBallSystems();
    void LoadLevelBallCircles();
    void SaveLevelBallSystems();
    void SaveLevelBallCircles();

    // Shared steps of the plain and level-scoped twins; `prefix` is "" or the level number.
    int ReadSystemCount(const std::string& prefix);
    void LoadSystems(const std::string& prefix);
    void LoadCircles(const std::string& prefix);
    void SaveSystems(const std::string& prefix);
    void SaveCircles(const std::string& prefix);
    static std::string LevelPrefix();

    int _addBallIndex = 0;
    int _mergeBallsIndex = 0;
    int _addBallCircleIndex = 0;
    int _increaseBallCircleLevelIndex = 0;
    int _currentSystemCount = 0;
    std::optional<int> _owedSpecialBall; // seconds of a watched special ball that found no slot

    static inline orbit::HeldValue<orbit::Ref<BallSystemController>> _instance;
};
