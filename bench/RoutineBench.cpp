// Resuming a timed routine against a direct call, and allocations per resume in steady state.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Ticker : orbit::Component {
    long long steps = 0;
    orbit::Routine Forever() {
        for (;;) {
            ++steps;
            co_await orbit::NextFrame();
        }
    }
};

struct Direct {
    long long steps = 0;
    virtual ~Direct() = default;
    virtual void Step() { ++steps; }
};

// Frames of a scene whose only work is resuming `range` routines, one resume each per frame.
void RoutineResumePerFrame(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* t = scene.CreateGameObject("t")->AddComponent<Ticker>();
        t->StartCoroutine(t->Forever());
    }
    for (int i = 0; i < 10; ++i)
        scene.Tick(kFrame);
    long long before = bench::Allocations();
    for (auto _ : state)
        scene.Tick(kFrame);
    state.counters["allocs_per_resume"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations() * count));
    state.SetItemsProcessed(state.iterations() * count);
}
// 100 routines keep everything a resume reads in L1: the cost of the resume alone.
BENCHMARK(RoutineResumePerFrame)->Arg(1000)->Arg(100);

void EmptyFrameBaseline(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    for (auto _ : state)
        scene.Tick(kFrame);
}
BENCHMARK(EmptyFrameBaseline);

void DirectCall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Direct*> items;
    for (int i = 0; i < count; ++i)
        items.push_back(new Direct());
    for (auto _ : state)
        for (Direct* d : items)
            d->Step();
    for (Direct* d : items)
        delete d;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DirectCall)->Arg(1000);

// The same step as a plain call on the very components the routines write to: what a resume costs
// beyond touching its component, apart from where that component lives in memory.
void DirectCallOnComponents(benchmark::State& state) {
    orbit::Scene scene;
    const int count = static_cast<int>(state.range(0));
    std::vector<Ticker*> tickers;
    for (int i = 0; i < count; ++i)
        tickers.push_back(scene.CreateGameObject("t")->AddComponent<Ticker>());
    for (auto _ : state)
        for (Ticker* t : tickers) {
            ++t->steps;
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DirectCallOnComponents)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
