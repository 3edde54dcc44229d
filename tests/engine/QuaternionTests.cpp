/*
 * Checks the rotation conventions of Quaternion and the world values that Transform derives from
 * its parents. The quaternion tests pin the Euler order, the range read back and a bit-exact match
 * between ways of writing the same spin. The transform tests work through small parent chains by
 * hand, then edit a random tree and compare what it reports with a chain rebuilt from local values
 * alone.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Scene.h"

using namespace orbit;

namespace {

// Compared with EXPECT_EQ on purpose: a result just beside 180 or 0 fails.
TEST(Quaternion, HalfTurnAboutYReadsBackExactly) {
    Vector3 e = Quaternion::Euler(0, 180, 0).EulerAngles();
    EXPECT_EQ(e.y, 180.0f);
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.z, 0.0f);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles outside the range wrap by whole turns: -90 reads back as 270, and 450 as 90.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, 450}, {0, 0, 90}},  {{45, 90, 0}, {45, 90, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The order shows in the result. X first sends forward down to (0, -1, 0), which the Y turn
    // leaves alone; Y first would send it to (1, 0, 0), which the X turn leaves alone.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // Forward turned up about X (-> down in a left-handed frame is y = -1), then about Y.
    ExpectNear(q * Vector3::Forward(),
               Quaternion::AngleAxis(90, Vector3::Up()) *
                   (Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Forward()));
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
}

// A spin about z alone takes a short way; 720 degrees about x (or y) halves to a whole turn, which
// reads as an exact zero angle in the full way, so the two must agree bit for bit, signed zeros too.
TEST(Quaternion, ASpinAboutZAloneIsTheFullRotationBitForBit) {
    // Compares raw bits because == on floats takes 0 and -0 as equal. The copy reads 16 bytes, so
    // it relies on a Quaternion being at least four floats long.
    auto bits = [](const Quaternion& q) {
        std::array<std::uint32_t, 4> b;
        std::memcpy(b.data(), &q, sizeof(b));
        return b;
    };
    std::mt19937 rng(5u);
    std::vector<float> angles = {0.0f,   -0.0f,   45.0f,  90.0f, 180.0f, -180.0f, 270.0f,
                                 360.0f, -720.0f, 1e-30f, 3.4f,  -1.7f,  1e7f};
    for (int i = 0; i < 2000; ++i)
        angles.push_back(std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(rng));
    for (float z : angles) {
        const auto spin = bits(Quaternion::Euler(0.0f, 0.0f, z));
        EXPECT_EQ(spin, bits(Quaternion::Euler(720.0f, 0.0f, z))) << z;
        EXPECT_EQ(spin, bits(Quaternion::Euler(0.0f, 720.0f, z))) << z;
        EXPECT_EQ(spin, bits(Quaternion::Euler(-0.0f, -0.0f, z))) << z;
    }
}

// The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 about Y to (2, 0, 0) and moved by (1,
// 0, 0), which gives (3, 0, 0).
TEST(Transform, WorldValuesFollowTheParentChain) {
    Scene scene;
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", parent);
    parent->transform().SetLocalPosition({1, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // With true the world values stay, so the parent's scale of 2 moves into the child's own local
    // scale.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});
}

// About its own X axis the turn reads back as pitch. About the world's X axis, the same 10 degrees
// would read back as roll: (0, 90, 10).
TEST(Transform, RotateInSelfSpaceTurnsAboutTheObjectsOwnAxes) {
    Scene scene;
    Transform& t = scene.CreateGameObject("hub")->transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate(Vector3{10, 0, 0});
    ExpectNear(t.localEulerAngles(), {10, 90, 0});
}

// World values read after any mix of local changes, reparenting and reads (some nodes never read,
// so their subtrees stay dirty for long stretches) equal those of a chain built fresh from the same
// local values, bit for bit.
TEST(Transform, CachedWorldValuesEqualAFreshChainAfterRandomEdits) {
    Scene scene;
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<Transform*> nodes;
    for (int i = 0; i < 12; ++i) {
        // Each later node hangs from one made before it, so the starting tree has no cycle. The
        // first is a root, which also avoids a modulo by zero.
        GameObject* parent = i == 0 ? nullptr : &nodes[rng() % nodes.size()]->gameObject();
        nodes.push_back(&scene.CreateGameObject("n" + std::to_string(i), parent)->transform());
    }
    // Rebuilds the path from the root down to t in a scene of its own. Only local values are
    // copied, so nothing cached in the edited tree can reach the copy.
    auto expectFresh = [&](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* n = &t; n; n = n->parent())
            chain.insert(chain.begin(), n);
        Scene fresh;
        GameObject* copy = nullptr;
        for (const Transform* n : chain) {
            copy = fresh.CreateGameObject("copy", copy);
            copy->transform().SetLocalPosition(n->localPosition());
            copy->transform().SetLocalRotation(n->localRotation());
            copy->transform().SetLocalScale(n->localScale());
        }
        const Transform& f = copy->transform();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t.position()[k], f.position()[k]);
            EXPECT_EQ(t.lossyScale()[k], f.lossyScale()[k]);
        }
        EXPECT_EQ(t.rotation(), f.rotation());
    };
    for (int step = 0; step < 3000; ++step) {
        Transform& t = *nodes[rng() % nodes.size()];
        // Two of the six draws, 4 and 5, read instead of edit, so several edits often pile up
        // between reads.
        switch (rng() % 6) {
        case 0:
            t.SetLocalPosition({value(rng), value(rng), value(rng)});
            break;
        case 1:
            t.Rotate(Vector3{value(rng) * 30.0f, value(rng) * 30.0f, value(rng) * 30.0f});
            break;
        case 2:
            // The scale is uniform and between 0.4 and 1.6, so it never reaches zero.
            t.SetLocalScale(Vector3::One() * (1.0f + value(rng) * 0.2f));
            break;
        case 3: {
            Transform* parent = nodes[rng() % nodes.size()];
            // A parent taken from below t would close a cycle, so t becomes a root instead. With
            // false the local values stay and the world values change.
            t.SetParent(parent->IsChildOf(t) ? nullptr : parent, false);
            break;
        }
        default:
            expectFresh(t);
            break;
        }
        // One wrong value would be reported again by many later reads, so the first failure ends
        // the run.
        if (::testing::Test::HasFailure()) break;
    }
}

} // namespace
