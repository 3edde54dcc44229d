// One frame of a busy level against a flat loop doing the same arithmetic, at N systems (the
// benchmarks' argument: 1, 5, 20, 100).
//
// The level: N one-sided systems from the content templates, every slot filled (8 balls each),
// every ring shown (6 each), held at the top speed factor (a boost every frame), the level
// running, so every pass is credited, its text and effect recorded and its reaction
// played. The flat loop keeps the same numbers in plain arrays: it turns N angles, puts every
// ball on its circle, tests every ball against every ring of its system (sphere against oriented
// box, as the contacts do), and credits each new overlap with the same income arithmetic.
// Reported: ns per frame for both (the benchmarks' times); their ratio is the game's time over the
// flat loop's; the busy frame also counts its heap allocations.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "content/balls/BallSystemTemplates.h"
#include "content/core/CoreManagers.h"
#include "engine/Scene.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallMover.h"
#include "game/balls/BallStats.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/balls/BallTrigger.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/level/LevelManager.h"
#include "platform/SaveStore.h"
#include "tests/support/FreshWorld.h"

namespace {

constexpr int kSlots = 8;
constexpr int kRings = 6;
constexpr double kDt = 1.0 / 60.0;

struct BusyLevel {
    std::unique_ptr<orbit::Scene> scene;
    BallSystemController* controller = nullptr;

    BusyLevel(int systems, bool running) {
        UseFreshWorld();
        scene = std::make_unique<orbit::Scene>();
        ManagerLocator& locator = *BuildManagerLocator(*scene);
        BuildRemoteConfigManager(*scene, locator);
        BuildStatsManager(*scene, locator);
        orbit::platform::SaveStore::SetInt("BallSystemCount", systems);
        for (int i = 0; i < systems; ++i) {
            BallStats stats;
            stats.ballLevels = {1, 2, 3, 4, 5, 1, 2, 3};
            orbit::platform::SaveStore::SetRecord("BallStats" + std::to_string(i), stats.ToJson());
            orbit::platform::SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                                                  R"({"ballCircleLevel":20,"ballCircleCount":6})");
        }
        orbit::GameObject* level = scene->CreateGameObject("Level");
        std::vector<BallSystemPlacement> placements;
        for (int i = 0; i < systems; ++i)
            placements.push_back(
                {&OneSidedSystemPrefab(), orbit::Vector3(16.0f * static_cast<float>(i), 0, 0), {}});
        controller = BuildBallSystemController(*level, placements);
        EventManager::OnLevelStart.Invoke();
        LevelManager::isLevelStarted = running;
        // Warm the pools and reach the top speed (the movers spin whether or not passes pay).
        for (int f = 0; f < 240; ++f)
            Frame();
    }
    ~BusyLevel() {
        scene.reset();
        UseFreshWorld();
    }
    void Frame() {
        controller->BoostSpeed();
        scene->Tick(kDt);
    }
};

// Every pass is credited: its text and effect spawned, its reaction played.
void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevel level(static_cast<int>(state.range(0)), true);
    const int before = CurrencyManager::CurrentCurrency();
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state)
        level.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(CurrencyManager::CurrentCurrency() - before);
}

// The same frame with the running flag cleared, so no pass earns or plays anything: what the passes cost.
void BM_BusyLevelFrameNothingCredited(benchmark::State& state) {
    BusyLevel level(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        level.Frame();
}

// --- The flat loop --------------------------------------------------------------------------

struct FlatSystem {
    float angle = 0.0f;
    float factor = -1.7f;
    float centreX = 0.0f;
    std::array<float, kSlots> slotAngle{};
    std::array<int, kSlots> income{};
    std::array<float, kRings> ringX{}, ringY{}, ringCos{}, ringSin{};
    std::array<std::array<bool, kRings>, kSlots> inside{};
};

struct FlatLevel {
    std::vector<FlatSystem> systems;
    long long money = 0;
    float radius = 6.0f, ballRadius = 0.8f, halfT = 0.5f, halfR = 1.16f, ringFactor = 10.5f,
          multiplier = 1.0f;

    explicit FlatLevel(int count) : systems(static_cast<std::size_t>(count)) {
        const int prices[] = {5, 25, 125, 625, 3125, 5, 25, 125};
        for (std::size_t i = 0; i < systems.size(); ++i) {
            FlatSystem& s = systems[i];
            s.centreX = 16.0f * static_cast<float>(i);
            for (int b = 0; b < kSlots; ++b) {
                s.slotAngle[b] = 360.0f * static_cast<float>(b) / kSlots;
                s.income[b] = prices[b];
            }
            for (int r = 0; r < kRings; ++r) {
                const float a = (15.0f + 60.0f * static_cast<float>(r)) * 3.14159265f / 180.0f;
                s.ringX[r] = s.centreX - radius * std::sin(a);
                s.ringY[r] = radius * std::cos(a);
                s.ringCos[r] = std::cos(a);
                s.ringSin[r] = std::sin(a);
            }
        }
    }
    void Frame() {
        for (FlatSystem& s : systems) {
            // Push, clamp and turn.
            s.factor = std::fmin(std::fmax(s.factor + static_cast<float>(kDt) - 1.0f, -1.7f), -0.5f);
            s.angle += s.factor * 2.0f;
            for (int b = 0; b < kSlots; ++b) {
                const float a = (s.angle + s.slotAngle[b]) * 3.14159265f / 180.0f;
                const float x = s.centreX - radius * std::sin(a);
                const float y = radius * std::cos(a);
                for (int r = 0; r < kRings; ++r) {
                    // Sphere against the ring's box, in the ring's frame (tangent, radial, normal).
                    const float dx = x - s.ringX[r], dy = y - s.ringY[r];
                    const float t = dx * s.ringCos[r] + dy * s.ringSin[r];
                    const float n = -dx * s.ringSin[r] + dy * s.ringCos[r];
                    const float ot = std::fmax(std::fabs(t) - halfT, 0.0f);
                    const float on = std::fmax(std::fabs(n) - halfR, 0.0f);
                    const bool hit = ot * ot + on * on <= ballRadius * ballRadius;
                    if (hit && !s.inside[b][r]) {
                        const float amount = (ringFactor * static_cast<float>(s.income[b])) * multiplier;
                        money += static_cast<long long>(std::nearbyint(amount));
                    }
                    s.inside[b][r] = hit;
                }
            }
        }
    }
};

void BM_FlatLoopFrame(benchmark::State& state) {
    FlatLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.Frame();
        benchmark::DoNotOptimize(level.money);
    }
}

} // namespace

// N systems: the ratio BM_BusyLevelFrame/N over BM_FlatLoopFrame/N is the figure to watch, and its
// time per system should stay flat from 1 to 100.
BENCHMARK(BM_FlatLoopFrame)->Arg(1)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK(BM_BusyLevelFrame)->Arg(1)->Arg(5)->Arg(20)->Arg(100);
BENCHMARK(BM_BusyLevelFrameNothingCredited)->Arg(5);
BENCHMARK_MAIN();
