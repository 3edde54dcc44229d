// Tweens: cost per running tween per frame with 10,000 running, against a plain lerp loop over the
// same values; heap allocations per frame in steady state and per tween start (slots reused).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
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
        case 0:
            orbit::Tweens::MoveLocal(t, {1, 2, 3}, 1.0f + 0.001f * i).SetLoops(-1, orbit::LoopType::Yoyo);
            break;
        case 1:
            orbit::Tweens::RotateLocal(t, {0, 0, 360}, 2.0f, orbit::RotateMode::FastBeyond360)
                .SetEase(orbit::Ease::Linear)
                .SetLoops(-1);
            break;
        case 2:
            orbit::Tweens::Scale(t, 2.0f, 0.7f).SetEase(orbit::Ease::OutBack).SetLoops(-1);
            break;
        default:
            orbit::Tweens::PathLocal(t, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 3.0f, orbit::PathType::CatmullRom)
                .SetLoops(-1);
            break;
        }
    }
    for (int i = 0; i < 10; ++i)
        scene.Tick(kFrame);
    long long before = bench::Allocations();
    for (auto _ : state)
        scene.Tick(kFrame);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TweenFramePerActiveTween)->Arg(10000);

// The same values as TweenFramePerActiveTween in plain arrays: each frame every item advances its
// clock, folds it into its loop, eases it and writes the lerped value (a rotation as a quaternion, a
// path point by arc length over the same number of samples). The tweens' time over this one is the
// figure to watch.
void PlainLerpLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    struct Item {
        float duration;
        float clock = 0.0f;
        orbit::Ease ease;
        bool yoyo;
        orbit::Vector3 from, to;
    };
    constexpr int kSamples = 31; // three waypoints at resolution 10, plus the start
    std::vector<orbit::Vector3> pathPoints(kSamples);
    std::vector<float> pathLengths(kSamples, 0.0f);
    for (int i = 0; i < kSamples; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / (kSamples - 1);
        pathPoints[i] = {std::sin(a), std::cos(a), 0.0f};
        if (i > 0) pathLengths[i] = pathLengths[i - 1] + (pathPoints[i] - pathPoints[i - 1]).Magnitude();
    }
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            items.push_back({1.0f + 0.001f * i, 0.0f, orbit::Ease::OutQuad, true, {0, 0, 0}, {1, 2, 3}});
            break;
        case 1:
            items.push_back({2.0f, 0.0f, orbit::Ease::Linear, false, {0, 0, 0}, {0, 0, 360}});
            break;
        case 2:
            items.push_back({0.7f, 0.0f, orbit::Ease::OutBack, false, {1, 1, 1}, {2, 2, 2}});
            break;
        default:
            items.push_back({3.0f, 0.0f, orbit::Ease::OutQuad, false, {}, {}});
            break;
        }
    }
    std::vector<orbit::Vector3> positions(static_cast<std::size_t>(count));
    std::vector<orbit::Quaternion> rotations(static_cast<std::size_t>(count));
    const float dt = static_cast<float>(kFrame);
    for (auto _ : state) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            item.clock += dt;
            const float loops = item.clock / item.duration;
            float t = loops - std::floor(loops);
            if (item.yoyo && static_cast<int>(loops) % 2 == 1) t = 1.0f - t;
            const float eased = orbit::Evaluate(item.ease, t);
            switch (i % 4) {
            case 1:
                rotations[i] =
                    orbit::Quaternion::Euler(orbit::Vector3::LerpUnclamped(item.from, item.to, eased));
                break;
            case 3: {
                const float along = eased * pathLengths.back();
                const auto at = std::lower_bound(pathLengths.begin() + 1, pathLengths.end() - 1, along) -
                                pathLengths.begin();
                const float segment = pathLengths[at] - pathLengths[at - 1];
                const float f = segment > 0.0f ? (along - pathLengths[at - 1]) / segment : 0.0f;
                positions[i] = orbit::Vector3::LerpUnclamped(pathPoints[at - 1], pathPoints[at], f);
                break;
            }
            default:
                positions[i] = orbit::Vector3::LerpUnclamped(item.from, item.to, eased);
                break;
            }
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(rotations.data());
    }
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PlainLerpLoop)->Arg(10000);

// The same objects with no tweens: what the frame costs without them.
void FrameWithoutTweens(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateGameObject("t");
    for (auto _ : state)
        scene.Tick(kFrame);
}
BENCHMARK(FrameWithoutTweens)->Arg(10000);

// Start 100 short tweens with a completion callback, run the frame that completes them: one
// iteration = 100 starts. In steady state the records, their vectors and the callbacks' storage
// are reused.
void TweenStartAndComplete(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    std::vector<orbit::Transform*> targets;
    for (int i = 0; i < 100; ++i)
        targets.push_back(&scene.CreateGameObject("t")->transform());
    long long completed = 0;
    auto round = [&] {
        for (orbit::Transform* t : targets)
            orbit::Tweens::MoveX(*t, 1.0f, 0.0f).SetEase(orbit::Ease::OutQuad).OnComplete([&completed] {
                ++completed;
            });
        scene.Tick(kFrame);
    };
    for (int i = 0; i < 5; ++i)
        round();
    long long before = bench::Allocations();
    for (auto _ : state)
        round();
    state.counters["allocs_per_start"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations() * 100));
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(TweenStartAndComplete);

// A merge-like sequence: three joined turns and a callback, started and finished every round.
void SequenceStartAndComplete(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    orbit::Transform* arms[3];
    for (auto*& a : arms)
        a = &scene.CreateGameObject("arm")->transform();
    int merged = 0;
    auto round = [&] {
        orbit::Sequence s = orbit::Tweens::NewSequence();
        for (orbit::Transform* a : arms)
            s.Join(orbit::Tweens::RotateLocal(*a, {0, 0, 40}, 0.0f));
        s.OnComplete([&merged] { ++merged; });
        scene.Tick(kFrame);
    };
    for (int i = 0; i < 5; ++i)
        round();
    long long before = bench::Allocations();
    for (auto _ : state)
        round();
    state.counters["allocs_per_sequence"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(merged);
}
BENCHMARK(SequenceStartAndComplete);

} // namespace

BENCHMARK_MAIN();
