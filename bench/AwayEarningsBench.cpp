// The away earnings' side run: how long it takes to work out two hours away (the default cut) for
// each level of the default order, each on a built-up save. Level 1 and 2 turn one-sided systems
// only and stop once their period shows; level 3 has a swinging system and runs the whole time.
#include <benchmark/benchmark.h>

#include <string>

#include "content/core/GameStatics.h"
#include "content/level/LevelRecords.h"
#include "engine/Debug.h"
#include "game/level/AwayEarnings.h"
#include "game/level/LevelData.h"
#include "platform/SaveStore.h"

namespace {

void AwayFor(benchmark::State& state, int levelId) {
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Error);
    GameStatics::ResetAll(); // an in-memory store
    using orbit::platform::SaveStore;
    SaveStore::SetInt("BallSystemCount", 3);
    for (int i = 0; i < 3; ++i) {
        SaveStore::SetRecord("BallStats" + std::to_string(i), R"({"ballLevels":[3,2,2,1,1]})");
        SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                             R"({"ballCircleLevel":6,"ballCircleCount":3})");
    }
    const orbit::Prefab& level = *LevelRecords().at(static_cast<std::size_t>(levelId - 1))->levelTemplate;
    const std::int64_t twoHours = 120LL * 60 * AwayEarnings::FramesPerSecond;
    AwayEarnings::Result result;
    for (auto _ : state) {
        result = AwayEarnings::Compute(level, twoHours);
        benchmark::DoNotOptimize(result.amount);
    }
    state.counters["frames_run"] = result.framesRun;
    state.counters["period_frames"] = result.period;
    state.counters["amount"] = static_cast<double>(result.amount);
    GameStatics::ResetAll();
}

void BM_AwayTwoHoursLevel1(benchmark::State& state) {
    AwayFor(state, 1);
}
void BM_AwayTwoHoursLevel2(benchmark::State& state) {
    AwayFor(state, 2);
}
void BM_AwayTwoHoursLevel3(benchmark::State& state) {
    AwayFor(state, 3);
}
BENCHMARK(BM_AwayTwoHoursLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwayTwoHoursLevel2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwayTwoHoursLevel3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
