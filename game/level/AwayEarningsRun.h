#pragma once
// One side run of the away earnings (AwayEarnings), advanced a slice of frames at a time so that a
// long run is spread over frames of the game instead of stalling one. Between slices the side
// scene waits aside: the game's clock, listeners of the global events, registered controller,
// running flag and current scene are its own again, and each slice sets the side run's in place.
// However it is sliced, the run gives what one run to the end gives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "game/level/AwayEarnings.h"

namespace orbit {
class Prefab;
class Scene;
} // namespace orbit
class BallSystemController;

class AwayEarningsRun {
public:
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
    class Slice;
    void Build();
    bool PlayFrames(std::int64_t frames); // whether the side run has played all it needs
    void Finish();

    const orbit::Prefab& _levelTemplate;
    std::int64_t _awayFrames;
    std::int64_t _runLimit;
    int _nextLook;
    bool _done = false;
    AwayEarnings::Result _result;
    std::vector<std::int64_t> _income; // per frame of the side run
    long long _counted = 0;            // every pass of the side run

    // The side run's own state while the game's is in place, and the game's during a slice.
    std::unique_ptr<orbit::Scene> _scene;
    orbit::Time::State _clock{};
    bool _clockSet = false;
    orbit::Ref<BallSystemController> _controller; // the game's may go while the run waits
    bool _controllerSet = false;
    bool _levelStarted = false;
    orbit::Event<> _levelReset, _levelStart, _levelWin, _previousLevel, _saveGameState;
    orbit::Event<int> _ballMerged, _currencyChanged;
    orbit::Event<float> _doubleIncome;
    orbit::Event<std::string> _visualFeedback;
};
