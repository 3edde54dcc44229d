// Trigger contacts: the cost of one contacts step at N and 10N colliders of the same density
// (balls circling through rings, as in a level), to show it grows linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"

namespace {

constexpr int kBallLayer = 8;
constexpr int kRingLayer = 9;

struct Hits : orbit::Component {
    long long count = 0;
    void OnTriggerEnter(orbit::Collider&) override { ++count; }
};

// Systems of 10 balls on a circle of radius 2 and 5 ring boxes on it, laid out on a grid;
// `colliders` / 15 systems. Each frame the balls turn a little.
void TriggerContactsStep(benchmark::State& state) {
    orbit::Time::Reset();
    orbit::Scene scene;
    orbit::TriggerContacts::SetLayersTouch(kBallLayer, kRingLayer, true);
    // Integer division drops a remainder: 600 gives 40 systems on a grid 7 wide (the root of 40
    // rounded up), 6000 gives 400 on one 20 wide.
    const int systems = static_cast<int>(state.range(0)) / 15;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(systems))));
    std::vector<orbit::Transform*> hubs;
    for (int s = 0; s < systems; ++s) {
        orbit::GameObject* hub = scene.CreateGameObject("hub");
        // Fills the grid row by row: with side 7, system 9 lands at (12, 6). Balls reach 2.3 from
        // their hub, under half the spacing of 6, so neighbouring systems stay apart.
        hub->transform().SetPosition(
            {static_cast<float>(s % side) * 6.0f, static_cast<float>(s / side) * 6.0f, 0});
        hubs.push_back(&hub->transform());
        for (int b = 0; b < 10; ++b) {
            float a = 6.2831853f * static_cast<float>(b) / 10.0f;
            orbit::GameObject* ball = scene.CreateGameObject("ball", hub);
            ball->SetLayer(kBallLayer);
            ball->transform().SetLocalPosition({2.0f * std::cos(a), 2.0f * std::sin(a), 0});
            ball->AddComponent<orbit::SphereCollider>()->radius = 0.3f;
            ball->AddComponent<Hits>();
        }
        for (int r = 0; r < 5; ++r) {
            // The half step puts the rings at 36, 108, 180, 252 and 324 degrees, each on a ball's
            // starting spot.
            float a = 6.2831853f * (static_cast<float>(r) + 0.5f) / 5.0f;
            // Not a child of the hub, so the ring stays put while the hub's turn carries the balls
            // through it.
            orbit::GameObject* ring = scene.CreateGameObject("ring");
            ring->SetLayer(kRingLayer);
            ring->transform().SetPosition(hub->transform().position() +
                                          orbit::Vector3{2.0f * std::cos(a), 2.0f * std::sin(a), 0});
            ring->transform().SetEulerAngles({0, 0, a * 57.29578f});
            ring->AddComponent<orbit::BoxCollider>()->size = {0.2f, 0.8f, 0.8f};
        }
    }
    orbit::TriggerContacts& contacts = scene.GetSystem<orbit::TriggerContacts>();
    // Untimed steps absorb the contacts of the starting overlap before measuring.
    for (int i = 0; i < 10; ++i)
        contacts.Step(scene);
    for (auto _ : state) {
        // Moving the balls is kept out of the time. Twelve turns of 3 degrees bring each ball to
        // its neighbour's spot, 36 degrees on, so the layout repeats.
        state.PauseTiming();
        for (orbit::Transform* hub : hubs)
            hub->Rotate(orbit::Vector3{0, 0, 3});
        state.ResumeTiming();
        contacts.Step(scene);
    }
    state.counters["colliders"] = static_cast<double>(contacts.colliderCount());
    // kIsRate gives colliders per second and kInvert turns that into time per collider: 600
    // colliders in 30 microseconds is 50 ns. Linear cost keeps this figure level between the two
    // sizes.
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(contacts.colliderCount()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    state.SetItemsProcessed(state.iterations() * contacts.colliderCount());
}
BENCHMARK(TriggerContactsStep)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
