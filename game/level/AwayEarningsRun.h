#pragma once
// One side run of the away earnings (AwayEarnings), advanced a slice of frames at a time so that a
// long run is spread over frames of the game instead of stalling one.
//
// The side run is a world of its own (its clock, events, scene, controller, running flag and
// money), which each slice makes current on the thread and the game's again after it. It borrows
// the game's save and level index, and reads the game's remote values through a locator of its own
// that holds nothing else: no boosters, no sound, no tutorial, so it earns what the level earns by
// itself. However it is sliced, the run gives what one run to the end gives.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/World.h"
#include "game/level/AwayEarnings.h"

namespace orbit {
class Prefab;
class Scene;
} // namespace orbit
class RemoteConfigManager;

class AwayEarningsRun {
public:
    // Income of a level built from `levelTemplate` over `awayFrames` frames of play, in one go.
    static AwayEarnings::Result Compute(const orbit::Prefab& levelTemplate, std::int64_t awayFrames);

    AwayEarningsRun(const orbit::Prefab& levelTemplate, std::int64_t awayFrames);
    ~AwayEarningsRun();
    AwayEarningsRun(const AwayEarningsRun&) = delete;
    AwayEarningsRun& operator=(const AwayEarningsRun&) = delete;

    // Plays at most `frames` more frames of the side run (the first slice also builds the level);
    // whether the run is done.
    bool Advance(std::int64_t frames);
    bool done() const { return _done; }
    // What the level earned; complete once done.
    const AwayEarnings::Result& result() const { return _result; }

private:
    void Build();
    bool PlayFrames(std::int64_t frames); // whether the side run has played all it needs
    void Finish();
    static std::int32_t TakeEarned();

    const orbit::Prefab& _levelTemplate;
    std::int64_t _awayFrames;
    std::int64_t _runLimit;
    int _nextLook;
    bool _done = false;
    AwayEarnings::Result _result;
    std::vector<std::int64_t> _income; // per frame of the side run

    orbit::Ref<RemoteConfigManager> _remote; // the game's
    std::unique_ptr<orbit::World> _world;
    std::unique_ptr<orbit::Scene> _scene; // in _world
};
