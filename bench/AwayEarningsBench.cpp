// The away earnings' side run: how long it takes to work out two hours away (the default cut) for
// each level of the default order, each on a built-up save. Level 1 and 2 turn one-sided systems
// only and stop once their period shows; level 3 has a swinging system and runs the whole time.
// The game plays that run a slice per frame: BM_AwaySlicesLevel3 gives what the costliest frame
// pays (the first slice, in the frame the player comes back in, or a later one) against the whole
// run in one frame (BM_AwayTwoHoursLevel3), and how many frames the offer takes to open.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "content/level/LevelRecords.h"
#include "engine/Debug.h"
#include "game/level/AwayEarnings.h"
#include "game/level/AwayEarningsRun.h"
#include "game/level/LevelData.h"
#include "game/ui/popups/OfflinePanel.h"
#include "platform/SaveStore.h"
#include "tests/support/FreshWorld.h"

namespace {

constexpr std::int64_t kTwoHours = 120LL * 60 * AwayEarnings::kFramesPerSecond;

// The level's template, on a built-up save of three systems.
const orbit::Prefab& BuiltUpLevel(int levelId) {
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Error);
    UseFreshWorld(); // an in-memory store
    using orbit::platform::SaveStore;
    SaveStore::SetInt("BallSystemCount", 3);
    for (int i = 0; i < 3; ++i) {
        SaveStore::SetRecord("BallStats" + std::to_string(i), R"({"ballLevels":[3,2,2,1,1]})");
        SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                             R"({"ballCircleLevel":6,"ballCircleCount":3})");
    }
    return *LevelRecords().at(static_cast<std::size_t>(levelId - 1))->levelTemplate;
}

void AwayFor(benchmark::State& state, int levelId) {
    const orbit::Prefab& level = BuiltUpLevel(levelId);
    const std::int64_t twoHours = kTwoHours;
    AwayEarnings::Result result;
    for (auto _ : state) {
        result = AwayEarningsRun::Compute(level, twoHours);
        benchmark::DoNotOptimize(result.amount);
    }
    state.counters["frames_run"] = result.framesRun;
    state.counters["period_frames"] = result.period;
    state.counters["amount"] = static_cast<double>(result.amount);
    UseFreshWorld();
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
void BM_AwaySlicesLevel3(benchmark::State& state) {
    const orbit::Prefab& level = BuiltUpLevel(3);
    // The thread's CPU time: what a slice costs, whatever else the machine runs meanwhile.
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    double first = 0, worstLater = 0, later = 0;
    int frames = 0;
    for (auto _ : state) {
        AwayEarningsRun run(level, kTwoHours);
        double start = now();
        run.Advance(OfflinePanel::kFirstSliceFrames);
        first = std::max(first, now() - start);
        frames = 1;
        while (!run.done()) {
            start = now();
            run.Advance(OfflinePanel::kSliceFrames);
            const double slice = now() - start;
            worstLater = std::max(worstLater, slice);
            later += slice;
            ++frames;
        }
        benchmark::DoNotOptimize(run.result().amount);
    }
    state.counters["first_slice_ms"] = first;
    state.counters["worst_later_slice_ms"] = worstLater;
    state.counters["mean_later_slice_ms"] =
        later / static_cast<double>(state.iterations()) / static_cast<double>(std::max(frames - 1, 1));
    state.counters["frames_to_offer"] = frames;
    UseFreshWorld();
}

BENCHMARK(BM_AwayTwoHoursLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwayTwoHoursLevel2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwayTwoHoursLevel3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AwaySlicesLevel3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
