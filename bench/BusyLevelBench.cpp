// One frame of a busy level against a flat loop doing the same arithmetic.
//
// The level: five one-sided systems from the content templates, every slot filled (8 balls each),
// every ring shown (6 each), held at the top speed factor (a boost every frame), the level
// running, so every pass is credited, its text and effect spawned from the pool and its reaction
// played. The flat loop keeps the same numbers in plain arrays: it turns five angles, puts every
// ball on its circle, tests every ball against every ring of its system (sphere against oriented
// box, as the contacts do), and credits each new overlap with the same income arithmetic.
// Reported: ns per frame for both (the benchmarks' times); their ratio is the game's time over the
// flat loop's.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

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
#include "content/core/GameStatics.h"
#include "game/level/LevelManager.h"
#include "platform/SaveStore.h"

namespace {

constexpr int Systems = 5;
constexpr int Slots = 8;
constexpr int Rings = 6;
constexpr double Dt = 1.0 / 60.0;

struct BusyLevel {
    std::unique_ptr<orbit::Scene> scene;
    BallSystemController* controller = nullptr;

    explicit BusyLevel(bool running) {
        GameStatics::ResetAll();
        scene = std::make_unique<orbit::Scene>();
        ManagerLocator& locator = *BuildManagerLocator(*scene);
        BuildRemoteConfigManager(*scene, locator);
        BuildStatsManager(*scene, locator);
        orbit::platform::SaveStore::SetInt("BallSystemCount", Systems);
        for (int i = 0; i < Systems; ++i) {
            BallStats stats;
            stats.ballLevels = {1, 2, 3, 4, 5, 1, 2, 3};
            orbit::platform::SaveStore::SetRecord("BallStats" + std::to_string(i), stats.ToJson());
            orbit::platform::SaveStore::SetRecord("BallCircleStats" + std::to_string(i),
                                                  R"({"ballCircleLevel":20,"ballCircleCount":6})");
        }
        orbit::GameObject* level = scene->CreateGameObject("Level");
        std::vector<BallSystemPlacement> placements;
        for (int i = 0; i < Systems; ++i)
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
        GameStatics::ResetAll();
    }
    void Frame() {
        controller->BoostSpeed();
        scene->Tick(Dt);
    }
};

// Arg 1: the level runs and every pass is credited (the figure); arg 0: the same frame with the
// running flag cleared, so no pass earns or plays anything, to show what the passes cost.
void BM_BusyLevelFrame(benchmark::State& state) {
    BusyLevel level(state.range(0) != 0);
    const int before = CurrencyManager::CurrentCurrency();
    for (auto _ : state)
        level.Frame();
    benchmark::DoNotOptimize(CurrencyManager::CurrentCurrency() - before);
    state.SetLabel(state.range(0) ? "5 systems x 8 balls x 6 rings, top speed, credited"
                                  : "the same, nothing credited");
}

// --- The flat loop --------------------------------------------------------------------------

struct FlatLevel {
    std::array<float, Systems> angle{};
    std::array<float, Systems> factor{};
    std::array<float, Systems> centreX{};
    std::array<std::array<float, Slots>, Systems> slotAngle{};
    std::array<std::array<int, Slots>, Systems> income{};
    std::array<std::array<float, Rings>, Systems> ringX{}, ringY{}, ringCos{}, ringSin{};
    std::array<std::array<std::array<bool, Rings>, Slots>, Systems> inside{};
    long long money = 0;
    float radius = 6.0f, ballRadius = 0.8f, halfT = 0.5f, halfR = 1.16f, ringFactor = 10.5f,
          multiplier = 1.0f;

    FlatLevel() {
        const int prices[] = {5, 25, 125, 625, 3125, 5, 25, 125};
        for (int s = 0; s < Systems; ++s) {
            centreX[s] = 16.0f * static_cast<float>(s);
            factor[s] = -1.7f;
            for (int b = 0; b < Slots; ++b) {
                slotAngle[s][b] = 360.0f * static_cast<float>(b) / Slots;
                income[s][b] = prices[b];
            }
            for (int r = 0; r < Rings; ++r) {
                const float a = (15.0f + 60.0f * static_cast<float>(r)) * 3.14159265f / 180.0f;
                ringX[s][r] = centreX[s] - radius * std::sin(a);
                ringY[s][r] = radius * std::cos(a);
                ringCos[s][r] = std::cos(a);
                ringSin[s][r] = std::sin(a);
            }
        }
    }
    void Frame() {
        for (int s = 0; s < Systems; ++s) {
            // Push, clamp and turn.
            factor[s] = std::fmin(std::fmax(factor[s] + static_cast<float>(Dt) - 1.0f, -1.7f), -0.5f);
            angle[s] += factor[s] * 2.0f;
            for (int b = 0; b < Slots; ++b) {
                const float a = (angle[s] + slotAngle[s][b]) * 3.14159265f / 180.0f;
                const float x = centreX[s] - radius * std::sin(a);
                const float y = radius * std::cos(a);
                for (int r = 0; r < Rings; ++r) {
                    // Sphere against the ring's box, in the ring's frame (tangent, radial, normal).
                    const float dx = x - ringX[s][r], dy = y - ringY[s][r];
                    const float t = dx * ringCos[s][r] + dy * ringSin[s][r];
                    const float n = -dx * ringSin[s][r] + dy * ringCos[s][r];
                    const float ot = std::fmax(std::fabs(t) - halfT, 0.0f);
                    const float on = std::fmax(std::fabs(n) - halfR, 0.0f);
                    const bool hit = ot * ot + on * on <= ballRadius * ballRadius;
                    if (hit && !inside[s][b][r]) {
                        const float amount = (ringFactor * static_cast<float>(income[s][b])) * multiplier;
                        money += static_cast<long long>(std::nearbyint(amount));
                    }
                    inside[s][b][r] = hit;
                }
            }
        }
    }
};

void BM_FlatLoopFrame(benchmark::State& state) {
    FlatLevel level;
    for (auto _ : state) {
        level.Frame();
        benchmark::DoNotOptimize(level.money);
    }
}

} // namespace

BENCHMARK(BM_FlatLoopFrame);
BENCHMARK(BM_BusyLevelFrame)->Arg(1)->Arg(0);
BENCHMARK_MAIN();
