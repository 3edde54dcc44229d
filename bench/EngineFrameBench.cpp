// One frame of the engine against a plain loop doing the same calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

// Sixty frames a second; both scene benchmarks advance by this same step.
constexpr double kFrame = 1.0 / 60.0;

// DoNotOptimize forces each increment to be computed, so the compiler cannot drop the work inside
// the call.
struct Counter : orbit::Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// Matches Counter's work and virtual call without the engine base class.
struct PlainCounter {
    int ticks = 0;
    virtual ~PlainCounter() = default;
    virtual void Update() { benchmark::DoNotOptimize(++ticks); }
};

void EmptySceneFrame(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    for (auto _ : state)
        scene.Tick(kFrame);
}
BENCHMARK(EmptySceneFrame);

void SceneFrameWithComponents(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.CreateGameObject("c")->AddComponent<Counter>();
    // Runs one frame untimed, so whatever the first Tick does for new components stays out of the
    // loop.
    scene.Tick(kFrame);
    for (auto _ : state)
        scene.Tick(kFrame);
    // Counts one item per component per frame: 500 iterations with 1,000 components report 500,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SceneFrameWithComponents)->Arg(1000);

// The baseline: the same 1,000 virtual calls from a flat array.
void PlainLoopOfCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PlainCounter*> items;
    for (int i = 0; i < count; ++i)
        items.push_back(new PlainCounter());
    for (auto _ : state)
        for (PlainCounter* item : items)
            item->Update();
    // The vector does not own its objects; they are freed here, after the timed loop.
    for (PlainCounter* item : items)
        delete item;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PlainLoopOfCalls)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
