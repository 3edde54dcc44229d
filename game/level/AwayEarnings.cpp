#include "game/level/AwayEarnings.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/balls/BallSystemController.h"
#include "game/core/BallServices.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"

using namespace orbit;

namespace {

constexpr double FrameSeconds = 1.0 / AwayEarnings::FramesPerSecond;

// Sets the game's static state aside for the side run and puts it back afterwards: the clock, the
// registered controller, the running flag and every listener of the global events (the side run's
// own components subscribe to empty events and leave them again with their scene).
class SideRunScope {
public:
    SideRunScope()
        : _clock(Time::Save()), _controller(BallSystemController::Instance()),
          _levelStarted(LevelManager::isLevelStarted) {
        SwapListeners();
        Time::Reset();
        LevelManager::isLevelStarted = false;
        BallServices::CountIncomeInto(&income);
    }
    ~SideRunScope() {
        BallServices::CountIncomeInto(nullptr);
        SwapListeners();
        LevelManager::isLevelStarted = _levelStarted;
        BallSystemController::Register(_controller);
        Time::Restore(_clock);
    }
    SideRunScope(const SideRunScope&) = delete;
    SideRunScope& operator=(const SideRunScope&) = delete;

    long long income = 0; // every pass of the side run

private:
    void SwapListeners() {
        std::swap(EventManager::OnLevelReset, _levelReset);
        std::swap(EventManager::OnLevelStart, _levelStart);
        std::swap(EventManager::OnLevelWin, _levelWin);
        std::swap(EventManager::OnPreviousLevel, _previousLevel);
        std::swap(EventManager::OnBallMerged, _ballMerged);
        std::swap(EventManager::OnDoubleIncome, _doubleIncome);
        std::swap(EventManager::OnVisualFeedback, _visualFeedback);
        std::swap(EventManager::OnSaveGameState, _saveGameState);
        std::swap(CurrencyManager::OnCurrencyChanged, _currencyChanged);
    }

    Time::State _clock;
    BallSystemController* _controller;
    bool _levelStarted;
    Event<> _levelReset, _levelStart, _levelWin, _previousLevel, _saveGameState;
    Event<int> _ballMerged, _currencyChanged;
    Event<float> _doubleIncome;
    Event<std::string> _visualFeedback;
};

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

int AwayEarnings::FindPeriod(const std::vector<std::int64_t>& income, int from) {
    const int n = static_cast<int>(income.size());
    for (int period = 1; from + 3 * period <= n; ++period) {
        bool repeats = true;
        for (int i = from; repeats && i + period < n; ++i)
            repeats = income[static_cast<std::size_t>(i)] == income[static_cast<std::size_t>(i + period)];
        if (repeats) return period;
    }
    return 0;
}

AwayEarnings::Result AwayEarnings::Compute(const Prefab& levelTemplate, std::int64_t awayFrames) {
    Result result;
    if (awayFrames <= 0 || !levelTemplate.valid()) return result;

    SideRunScope scope;
    std::vector<std::int64_t> income;
    {
        Scene scene;
        scene.Instantiate(levelTemplate);
        scene.Tick(FrameSeconds); // the start handlers run, as on the start screen
        // What the play control does: announce the start, then mark the level running.
        if (EventManager::OnLevelStart.HasSubscribers()) EventManager::OnLevelStart.Invoke();
        LevelManager::isLevelStarted = true;

        const std::int64_t runLimit = std::min<std::int64_t>(awayFrames, MaxRunFrames);
        int nextLook = 3 * WarmUpFrames;
        income.reserve(static_cast<std::size_t>(runLimit));
        while (static_cast<std::int64_t>(income.size()) < runLimit) {
            const long long before = scope.income;
            scene.Tick(FrameSeconds);
            income.push_back(scope.income - before);
            if (static_cast<int>(income.size()) == nextLook) {
                result.period = FindPeriod(income, WarmUpFrames);
                if (result.period > 0) break;
                nextLook += nextLook / 2;
            }
        }
    }
    const auto ran = static_cast<std::int64_t>(income.size());
    result.framesRun = static_cast<int>(ran);
    result.amount = std::accumulate(income.begin(), income.end(), std::int64_t{0});
    const std::int64_t rest = awayFrames - ran;
    if (rest <= 0) return result;
    if (result.period > 0) {
        result.amount += PeriodicSum(income, WarmUpFrames, result.period, ran, rest);
    } else if (ran > WarmUpFrames) {
        const std::int64_t steady =
            std::accumulate(income.begin() + WarmUpFrames, income.end(), std::int64_t{0});
        result.amount += steady * rest / (ran - WarmUpFrames);
    }
    return result;
}
