#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"

using namespace orbit;

namespace {

constexpr int kBallLayer = 8;
constexpr int kRingLayer = 9;

class NameRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

// Systems of balls on arms (or straight on the hub, as on a wheel) about spinning hubs, still rings
// on their circles, near the origin and far from it, where float rounding is coarse.
struct Rig {
    Scene scene;
    std::vector<std::string> log;
    std::vector<Transform*> hubs, arms, rings, roots;
    std::vector<SphereCollider*> balls;
    std::vector<float> speed;

    template <class C> C* Collide(GameObject& go, int layer) {
        go.SetLayer(layer);
        C* c = go.AddComponent<C>();
        go.AddComponent<NameRecorder>()->log = &log;
        return c;
    }
    GameObject& Child(GameObject* parent, std::string name, Vector3 at, Vector3 euler = {},
                      Vector3 scale = Vector3::One()) {
        GameObject* go = scene.CreateGameObject(std::move(name), parent);
        go->transform().SetLocalPosition(at);
        go->transform().SetLocalEulerAngles(euler);
        go->transform().SetLocalScale(scale);
        return *go;
    }

    explicit Rig(bool hinted) {
        Time::Reset();
        scene.GetSystem<TriggerContacts>().SetLayersTouchFor(kBallLayer, kRingLayer, true);
        struct Place {
            Vector3 at, euler;
            float scale;
            bool wheel;
        };
        const Place places[] = {{{0, 0, 0}, {0, 0, 0}, 0.53f, false},
                                {{-12, 3, 0}, {0, 35, 0}, 0.53f, false},
                                {{1500, -300, 40}, {10, -20, 5}, 1.0f, false},
                                {{20000, 5, -7}, {0, 0, 0}, 0.68f, true},
                                {{3, -9, 2}, {-30, 0, 0}, 2.0f, true}};
        int s = 0;
        for (const Place& p : places) {
            const std::string sys = "S" + std::to_string(s++);
            GameObject& root = Child(nullptr, sys, p.at, p.euler, Vector3::One() * p.scale);
            roots.push_back(&root.transform());
            GameObject& frame = Child(&root, sys + "F", {}, {0, p.wheel ? 0.0f : 12.0f, 0});
            GameObject& hub = Child(&frame, sys + "H", {});
            // A rotation added up over a long spin is no longer of unit length.
            const float stretch = 1.0f + 0.0015f * static_cast<float>(s % 3) - 0.0015f;
            hub.transform().SetLocalRotation({0, 0, 0.2588190f * stretch, 0.9659258f * stretch});
            hubs.push_back(&hub.transform());
            speed.push_back(3.4f);
            for (int b = 0; b < 8; ++b) {
                const float angle = 45.0f * static_cast<float>(b);
                const std::string name = sys + "B" + std::to_string(b);
                SphereCollider* ball;
                if (p.wheel) {
                    GameObject& slot = Child(&hub, name, {}, {0, 0, angle});
                    arms.push_back(&slot.transform());
                    ball = Collide<SphereCollider>(slot, kBallLayer);
                    ball->center = {0, 6, 0};
                } else {
                    GameObject& arm = Child(&hub, name + "A", {}, {0, 0, angle});
                    if (s == 1) { // an arm's rotation a tween left a little off unit length
                        const Quaternion q = arm.transform().localRotation();
                        arm.transform().SetLocalRotation({q.x, q.y, q.z * 1.0009f, q.w * 1.0009f});
                    }
                    arms.push_back(&arm.transform());
                    ball = Collide<SphereCollider>(Child(&arm, name, {0, 6, 0}), kBallLayer);
                }
                ball->radius = 0.8f;
                if (hinted) ball->orbitPivot = &hub.transform();
                balls.push_back(ball);
            }
            for (int r = 0; r < 6; ++r) {
                const float angle = 15.0f + 60.0f * static_cast<float>(r);
                const float rad = angle * 3.14159265f / 180.0f;
                GameObject& ring = Child(&frame, sys + "R" + std::to_string(r),
                                         {-6 * std::sin(rad), 6 * std::cos(rad), 0}, {0, 0, angle});
                Collide<BoxCollider>(ring, kRingLayer)->size = {1.0f, 2.32f, 2.32f};
                rings.push_back(&ring.transform());
            }
        }
        // A stray still sphere on the ring layer, brushing the first circle.
        GameObject& stray = Child(nullptr, "Stray", {6.4f * 0.53f, 0.3f, 0.2f});
        Collide<SphereCollider>(stray, kRingLayer)->radius = 0.4f;
    }
};

// One random run, the same in every rig built alike: each frame's entered pairs in order, and how
// many balls the hinted ones read off their windows.
struct RunLog {
    std::vector<std::vector<std::string>> frames;
    long orbiting = 0;
};

RunLog Play(bool hinted) {
    Rig rig(hinted);
    std::mt19937 rng(77u);
    auto roll = [&rng] { return static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24); };
    auto pick = [&rng](std::size_t n) { return rng() % n; };
    RunLog run;
    for (int frame = 0; frame < 6000; ++frame) {
        for (std::size_t h = 0; h < rig.hubs.size(); ++h) {
            if (roll() < 0.01f) rig.speed[h] = std::round((roll() * 14.0f - 7.0f) * 4.0f) / 4.0f; // stops too
            rig.hubs[h]->Rotate(Vector3(0, 0, rig.speed[h]));
        }
        const float r = roll();
        if (r < 0.01f) { // an arm turns for a while, as in a merge
            Transform* arm = rig.arms[pick(rig.arms.size())];
            arm->SetLocalEulerAngles(arm->localEulerAngles() + Vector3(0, 0, roll() * 20.0f - 10.0f));
        } else if (r < 0.015f) { // a hub tips out of its plane, or is set straight
            Transform* hub = rig.hubs[pick(rig.hubs.size())];
            const float a = roll() * 6.2831853f, stretch = 0.998f + 0.004f * roll();
            if (roll() < 0.2f)
                hub->Rotate(Vector3(roll() * 4.0f, 0, 0));
            else
                hub->SetLocalRotation({0, 0, std::sin(a) * stretch, std::cos(a) * stretch});
        } else if (r < 0.02f) { // a ring shifts
            Transform* ring = rig.rings[pick(rig.rings.size())];
            ring->SetLocalPosition(ring->localPosition() + Vector3(roll() - 0.5f, roll() - 0.5f, 0) * 0.4f);
        } else if (r < 0.03f) {
            SphereCollider* ball = rig.balls[pick(rig.balls.size())];
            ball->SetEnabled(roll() < 0.8f);
        } else if (r < 0.033f) {
            SphereCollider* ball = rig.balls[pick(rig.balls.size())];
            ball->radius = roll() < 0.5f ? 0.8f : 1.1f;
        } else if (r < 0.036f) {
            GameObject& ball = rig.balls[pick(rig.balls.size())]->gameObject();
            ball.SetLayer(roll() < 0.2f ? 0 : kBallLayer);
        } else if (r < 0.039f) { // a system squashed, or whole again
            Transform* root = rig.roots[pick(rig.roots.size())];
            const float s = root->localScale().y;
            root->SetLocalScale(roll() < 0.2f ? Vector3(s * 1.2f, s, s) : Vector3::One() * s);
        } else if (r < 0.042f) { // a system moves
            Transform* root = rig.roots[pick(rig.roots.size())];
            root->SetLocalPosition(root->localPosition() + Vector3(roll() - 0.5f, 0, 0));
        }
        rig.log.clear();
        rig.scene.Tick(1.0 / 60.0);
        run.frames.push_back(rig.log);
        run.orbiting += rig.scene.GetSystem<TriggerContacts>().orbitingCount();
    }
    Time::Reset();
    return run;
}

} // namespace

// Passes read off the windows are the full test's, pair for pair and in order, through spins at
// every speed, stops, merges, tipped hubs, moved rings, squashed and far systems.
TEST(OrbitContacts, HintedBallsMeetExactlyWhatTheFullTestFinds) {
    const RunLog exact = Play(false);
    const RunLog hinted = Play(true);
    ASSERT_EQ(exact.frames.size(), hinted.frames.size());
    std::size_t passes = 0;
    for (std::size_t f = 0; f < exact.frames.size(); ++f) {
        ASSERT_EQ(hinted.frames[f], exact.frames[f]) << "frame " << f;
        passes += exact.frames[f].size();
    }
    EXPECT_EQ(exact.orbiting, 0);
    EXPECT_GT(passes, 4000u);
    // Most ball-frames take the windows (40 balls, 6000 frames), though the run keeps knocking them off.
    EXPECT_GT(hinted.orbiting, 40 * 6000 / 2);
}
