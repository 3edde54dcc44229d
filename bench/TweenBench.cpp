// Tweens: cost per running tween per frame with 10,000 running, and heap allocations per frame in
// steady state and per tween start (slots reused).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// `range` endless tweens of mixed kinds, one per object; one benchmark iteration is one frame.
void TweenFramePerActiveTween(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        orbit::Transform& t = scene.CreateGameObject("t")->transform();
        switch (i % 4) {
            case 0: orbit::Tweens::MoveLocal(t, {1, 2, 3}, 1.0f + 0.001f * i).SetLoops(-1, orbit::LoopType::Yoyo); break;
            case 1:
                orbit::Tweens::RotateLocal(t, {0, 0, 360}, 2.0f, orbit::RotateMode::FastBeyond360)
                    .SetEase(orbit::Ease::Linear)
                    .SetLoops(-1);
                break;
            case 2: orbit::Tweens::Scale(t, 2.0f, 0.7f).SetEase(orbit::Ease::OutBack).SetLoops(-1); break;
            default:
                orbit::Tweens::PathLocal(t, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 3.0f, orbit::PathType::CatmullRom)
                    .SetLoops(-1);
                break;
        }
    }
    for (int i = 0; i < 10; ++i) scene.Tick(kFrame);
    long long before = bench::Allocations();
    for (auto _ : state) scene.Tick(kFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TweenFramePerActiveTween)->Arg(10000);

// The same objects with no tweens: what the frame costs without them.
void FrameWithoutTweens(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateGameObject("t");
    for (auto _ : state) scene.Tick(kFrame);
}
BENCHMARK(FrameWithoutTweens)->Arg(10000);

// Start 100 short tweens with a completion callback, run the frame that completes them: one
// iteration = 100 starts. In steady state the records, their vectors and the callbacks' storage
// are reused.
void TweenStartAndComplete(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    std::vector<orbit::Transform*> targets;
    for (int i = 0; i < 100; ++i) targets.push_back(&scene.CreateGameObject("t")->transform());
    long long completed = 0;
    auto round = [&] {
        for (orbit::Transform* t : targets)
            orbit::Tweens::MoveX(*t, 1.0f, 0.0f).SetEase(orbit::Ease::OutQuad).OnComplete([&completed] { ++completed; });
        scene.Tick(kFrame);
    };
    for (int i = 0; i < 5; ++i) round();
    long long before = bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs_per_start"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                            static_cast<double>(state.iterations() * 100));
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(TweenStartAndComplete);

// A merge-like sequence: three joined turns and a callback, started and finished every round.
void SequenceStartAndComplete(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    orbit::Transform* arms[3];
    for (auto*& a : arms) a = &scene.CreateGameObject("arm")->transform();
    int merged = 0;
    auto round = [&] {
        orbit::Sequence s = orbit::Tweens::NewSequence();
        for (orbit::Transform* a : arms) s.Join(orbit::Tweens::RotateLocal(*a, {0, 0, 40}, 0.0f));
        s.OnComplete([&merged] { ++merged; });
        scene.Tick(kFrame);
    };
    for (int i = 0; i < 5; ++i) round();
    long long before = bench::Allocations();
    for (auto _ : state) round();
    state.counters["allocs_per_sequence"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(merged);
}
BENCHMARK(SequenceStartAndComplete);

} // namespace

BENCHMARK_MAIN();
