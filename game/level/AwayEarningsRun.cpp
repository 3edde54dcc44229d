#include "game/level/AwayEarningsRun.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "game/balls/BallSystemController.h"
#include "game/core/BallServices.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"

using namespace orbit;

namespace {

constexpr double FrameSeconds = 1.0 / AwayEarnings::FramesPerSecond;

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

// For one slice, the side run's state takes the place of the game's: the clock, the registered
// controller, the running flag, every listener of the global events (the side run's components
// subscribed to empty events and leave them again with their scene), the income counter and the
// current scene. The first slice starts from a reset clock with the game's controller still
// registered, until the side run's own registers itself as it wakes.
class AwayEarningsRun::Slice {
public:
    explicit Slice(AwayEarningsRun& run)
        : _run(run), _clock(Time::Save()), _controller(BallSystemController::Instance()),
          _levelStarted(LevelManager::isLevelStarted), _current(Scene::Current()) {
        SwapListeners();
        if (run._clockSet)
            Time::Restore(run._clock);
        else
            Time::Reset();
        if (run._controllerSet) BallSystemController::Register(run._controller.Get());
        LevelManager::isLevelStarted = run._levelStarted;
        BallServices::CountIncomeInto(&run._counted);
        if (run._scene) Scene::SetCurrent(run._scene.get());
    }
    ~Slice() {
        Scene::SetCurrent(_current);
        BallServices::CountIncomeInto(nullptr);
        SwapListeners();
        _run._levelStarted = LevelManager::isLevelStarted;
        LevelManager::isLevelStarted = _levelStarted;
        _run._controller = BallSystemController::Instance();
        _run._controllerSet = true;
        BallSystemController::Register(_controller);
        _run._clock = Time::Save();
        _run._clockSet = true;
        Time::Restore(_clock);
    }
    Slice(const Slice&) = delete;
    Slice& operator=(const Slice&) = delete;

private:
    void SwapListeners() {
        std::swap(EventManager::OnLevelReset, _run._levelReset);
        std::swap(EventManager::OnLevelStart, _run._levelStart);
        std::swap(EventManager::OnLevelWin, _run._levelWin);
        std::swap(EventManager::OnPreviousLevel, _run._previousLevel);
        std::swap(EventManager::OnBallMerged, _run._ballMerged);
        std::swap(EventManager::OnDoubleIncome, _run._doubleIncome);
        std::swap(EventManager::OnVisualFeedback, _run._visualFeedback);
        std::swap(EventManager::OnSaveGameState, _run._saveGameState);
        std::swap(CurrencyManager::OnCurrencyChanged, _run._currencyChanged);
    }

    AwayEarningsRun& _run;
    Time::State _clock;
    BallSystemController* _controller;
    bool _levelStarted;
    Scene* _current;
};

AwayEarningsRun::AwayEarningsRun(const Prefab& levelTemplate, std::int64_t awayFrames)
    : _levelTemplate(levelTemplate), _awayFrames(awayFrames),
      _runLimit(std::min<std::int64_t>(awayFrames, AwayEarnings::MaxRunFrames)),
      _nextLook(AwayEarnings::FirstLookFrames) {
    _done = awayFrames <= 0 || !levelTemplate.valid();
}

AwayEarningsRun::~AwayEarningsRun() {
    if (!_scene) return;
    Slice slice(*this); // the side run's components leave the side run's events
    _scene.reset();
}

bool AwayEarningsRun::Advance(std::int64_t frames) {
    if (_done) return true;
    Slice slice(*this);
    if (!_scene) Build();
    if (PlayFrames(frames)) Finish();
    return _done;
}

void AwayEarningsRun::Build() {
    _scene = std::make_unique<Scene>();
    _scene->Instantiate(_levelTemplate);
    _scene->Tick(FrameSeconds); // the start handlers run, as on the start screen
    // What the play control does: announce the start, then mark the level running.
    if (EventManager::OnLevelStart.HasSubscribers()) EventManager::OnLevelStart.Invoke();
    LevelManager::isLevelStarted = true;
    _income.reserve(static_cast<std::size_t>(_runLimit));
}

bool AwayEarningsRun::PlayFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames; ++i) {
        if (static_cast<std::int64_t>(_income.size()) >= _runLimit) return true;
        const long long before = _counted;
        _scene->Tick(FrameSeconds);
        _income.push_back(_counted - before);
        if (static_cast<int>(_income.size()) == _nextLook) {
            _result.period = AwayEarnings::FindPeriod(_income, AwayEarnings::WarmUpFrames);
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
        _result.amount += PeriodicSum(_income, AwayEarnings::WarmUpFrames, _result.period, ran, rest);
    } else if (rest > 0 && ran > AwayEarnings::WarmUpFrames) {
        const std::int64_t steady =
            std::accumulate(_income.begin() + AwayEarnings::WarmUpFrames, _income.end(), std::int64_t{0});
        _result.amount += steady * rest / (ran - AwayEarnings::WarmUpFrames);
    }
    _income = {};
}
