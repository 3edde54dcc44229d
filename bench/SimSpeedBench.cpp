// How fast the sim plays: game seconds per wall second for the greedy bot on the real game, and the
// process's peak memory. Level 1 is the figure to watch (aim: 2,000 game seconds a wall second or
// more); the three levels of the default order show the cost of the busier levels.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "app/core/sim/SimBot.h"
#include "engine/Debug.h"

namespace {

void PlayLevels(benchmark::State& state, int levels) {
    orbit::Debug::SetMinimumLevel(orbit::LogLevel::Error);
    SimOptions options;
    options.levels = levels;
    options.maxHours = 6;
    options.strategy = SimStrategyKind::Greedy;
    double game = 0, wall = 0;
    long long frames = 0;
    for (auto _ : state) {
        SimBot bot(options, 1);
        const auto start = std::chrono::steady_clock::now();
        const SimRunResult run = bot.Play();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += run.gameSeconds;
        frames += run.frames;
        if (run.levelsWon() < levels) state.SkipWithError("the bot did not win every level");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0.0;
    state.counters["frames_per_wall_s"] = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
    state.counters["game_s_per_run"] = game / static_cast<double>(state.iterations());
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux: kilobytes
}

void BM_SimGreedyLevelOne(benchmark::State& state) {
    PlayLevels(state, 1);
}
BENCHMARK(BM_SimGreedyLevelOne)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SimGreedyThreeLevels(benchmark::State& state) {
    PlayLevels(state, 3);
}
BENCHMARK(BM_SimGreedyThreeLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
BENCHMARK_MAIN();
