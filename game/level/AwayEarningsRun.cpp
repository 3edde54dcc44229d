#include "game/level/AwayEarningsRun.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "platform/Storage.h"

using namespace orbit;

namespace {

constexpr double kFrameSeconds = 1.0 / AwayEarnings::kFramesPerSecond;

// Income of frames [from, from + count) of a periodic tail starting at `start` with period `period`.
std::int64_t PeriodicSum(const std::vector<std::int64_t>& income, int start, int period, std::int64_t from,
                         std::int64_t count) {
    const auto first = income.begin() + start;
    const std::int64_t onePeriod = std::accumulate(first, first + period, std::int64_t{0});
    std::int64_t sum = (count / period) * onePeriod;
    std::int64_t offset = (from - start) % period;
    for (std::int64_t i = 0; i < count % period; ++i, offset = (offset + 1) % period)
        sum += income[static_cast<std::size_t>(start + offset)];
    return sum;
}

} // namespace

AwayEarnings::Result AwayEarningsRun::Compute(const orbit::Prefab& levelTemplate, std::int64_t awayFrames) {
    AwayEarningsRun run(levelTemplate, awayFrames);
    run.Advance(std::numeric_limits<std::int64_t>::max());
    return run.result();
}

AwayEarningsRun::AwayEarningsRun(const Prefab& levelTemplate, std::int64_t awayFrames)
    : _levelTemplate(levelTemplate), _awayFrames(awayFrames),
      _runLimit(std::min<std::int64_t>(awayFrames, AwayEarnings::kMaxRunFrames)),
      _nextLook(AwayEarnings::kFirstLookFrames),
      _remote(ManagerLocator::Find(&ManagerLocator::remoteConfigManager)) {
    _done = awayFrames <= 0 || !levelTemplate.valid();
}

AwayEarningsRun::~AwayEarningsRun() {
    if (!_scene) return;
    World::Scope inSideRun(*_world); // the side run's components leave the side run's events
    _scene.reset();
}

bool AwayEarningsRun::Advance(std::int64_t frames) {
    if (_done) return true;
    if (!_world) {
        _world = std::make_unique<World>();
        platform::Storage::Lend(*_world);
        LevelState::Lend(*_world);
    }
    World::Scope inSideRun(*_world);
    if (_scene) {
        ManagerLocator::Instance()->remoteConfigManager = _remote.Get(); // the game's may have gone
    } else {
        Build();
    }
    if (PlayFrames(frames)) Finish();
    return _done;
}

void AwayEarningsRun::Build() {
    _scene = std::make_unique<Scene>();
    _scene->CreateGameObject("ManagerLocator")->AddComponent<ManagerLocator>()->remoteConfigManager =
        _remote.Get();
    _scene->Instantiate(_levelTemplate);
    _scene->Tick(kFrameSeconds); // the start handlers run, as on the start screen
    // What the play control does: announce the start, then mark the level running.
    if (EventManager::OnLevelStart.HasSubscribers()) EventManager::OnLevelStart.Invoke();
    LevelManager::isLevelStarted = true;
    TakeEarned(); // only the frames played count
    _income.reserve(static_cast<std::size_t>(_runLimit));
}

// The side run's money is what it earned since the last call: taken out, so it never fills up.
std::int32_t AwayEarningsRun::TakeEarned() {
    const std::int32_t earned = CurrencyManager::CurrentCurrency();
    if (earned > 0) CurrencyManager::SpendCurrency(earned);
    return earned;
}

bool AwayEarningsRun::PlayFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        if (static_cast<std::int64_t>(_income.size()) >= _runLimit) return true;
        _scene->Tick(kFrameSeconds);
        _income.push_back(TakeEarned());
        if (static_cast<int>(_income.size()) == _nextLook) {
            _result.period = AwayEarnings::FindPeriod(_income, AwayEarnings::kWarmUpFrames);
            if (_result.period > 0) return true;
            _nextLook += _nextLook / 2;
        }
    }
    return static_cast<std::int64_t>(_income.size()) >= _runLimit;
}

void AwayEarningsRun::Finish() {
    _scene.reset(); // inside the slice: its components leave the side run's events
    _done = true;
    const auto ran = static_cast<std::int64_t>(_income.size());
    _result.framesRun = static_cast<int>(ran);
    _result.amount = std::accumulate(_income.begin(), _income.end(), std::int64_t{0});
    const std::int64_t rest = _awayFrames - ran;
    if (rest > 0 && _result.period > 0) {
        _result.amount += PeriodicSum(_income, AwayEarnings::kWarmUpFrames, _result.period, ran, rest);
    } else if (rest > 0 && ran > AwayEarnings::kWarmUpFrames) {
        const std::int64_t steady =
            std::accumulate(_income.begin() + AwayEarnings::kWarmUpFrames, _income.end(), std::int64_t{0});
        _result.amount += steady * rest / (ran - AwayEarnings::kWarmUpFrames);
    }
    _income = {};
}
