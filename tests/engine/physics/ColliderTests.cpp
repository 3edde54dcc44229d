/*
 * Checks the world-space shapes of sphere and box colliders and the exact overlap test between
 * them, without running a frame. The fixture's helpers build one object per collider from a
 * position and a local size, and the scene owns the result. Expected values follow from simple
 * geometry, with small gaps on either side of contact.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"

using namespace orbit;

namespace {

class ColliderTest : public ::testing::Test {
protected:
    SphereCollider* Sphere(Vector3 at, float radius, Vector3 scale = Vector3::One()) {
        GameObject* go = scene.CreateGameObject("sphere");
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(scale);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
    BoxCollider* Box(Vector3 at, Vector3 size, Vector3 euler = Vector3::Zero()) {
        GameObject* go = scene.CreateGameObject("box");
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles(euler);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    Scene scene;
};

} // namespace

// The radius takes the largest absolute scale, |-3| * 0.5 = 1.5, so a mirrored axis still counts.
// The centre goes through the full chain: (1, 1, 0) in the parent's space is scaled to (1, -3, 0)
// and moved by the parent to (2, -3, 0).
TEST_F(ColliderTest, SphereFollowsTheTransformAndTheLargestScaleAxis) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetLocalScale({1, -3, 2});
    GameObject* go = scene.CreateGameObject("ball", parent);
    go->transform().SetLocalPosition({0, 1, 0});
    auto* s = go->AddComponent<SphereCollider>();
    s->center = {1, 0, 0};
    s->radius = 0.5f;
    EXPECT_FLOAT_EQ(s->WorldRadius(), 1.5f);
    Vector3 c = s->WorldCenter();
    EXPECT_NEAR(c.x, 2.0f, 1e-5f);
    EXPECT_NEAR(c.y, -3.0f, 1e-5f);
}

TEST_F(ColliderTest, BoxIsOrientedAndSizedByItsTransform) {
    BoxCollider* b = Box({0, 0, 0}, {2, 1, 1}, {0, 0, 90});
    // Scaled after the collider was built, so the world box must come from the current transform.
    // Its half length is 2 * 2 / 2 = 2, and the quarter turn about z puts that length on world y
    // and leaves 0.5 on x.
    b->transform().SetLocalScale({2, 1, 1});
    OrientedBox w = b->WorldBox();
    EXPECT_NEAR(w.halfExtents.x, 2.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(w.axis[0].y), 1.0f, 1e-5f); // the long side points up now
    Bounds bounds = b->WorldBounds();
    EXPECT_NEAR(bounds.max.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 0.5f, 1e-5f);
}

TEST_F(ColliderTest, ExactOverlapTests) {
    struct Case {
        const char* name;
        Collider* a;
        Collider* b;
        bool overlap;
    };
    // Pairs sit just inside or outside contact. For the box corner, the sphere's centre is 0.4
    // away on two axes, about 0.57 in all and more than its radius 0.5. A unit box turned by 45
    // degrees reaches about 0.707, so the crossed edges meet at 1.414: 1.45 is apart and 1.35
    // overlaps.
    const Case cases[] = {
        {"spheres apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.01f, 0, 0}, 0.5f), false},
        {"spheres touching", Sphere({10, 0, 0}, 0.5f), Sphere({11, 0, 0}, 0.5f), true},
        {"scaled sphere reaches", Sphere({20, 0, 0}, 0.5f, {1, 1, 3}), Sphere({21.9f, 0, 0}, 0.5f), true},
        {"sphere at a box face", Sphere({30, 0, 0}, 0.5f), Box({30.9f, 0, 0}, {1, 1, 1}), true},
        // Near the corner the boxes' bounds overlap but the shapes do not.
        {"sphere off a box corner", Sphere({40.9f, 0.9f, 0}, 0.5f), Box({40, 0, 0}, {1, 1, 1}), false},
        {"sphere off a turned box", Sphere({50, 1.2f, 0}, 0.4f),
         Box({50, 0, 0}, {1.6f, 1.6f, 1.6f}, {0, 0, 45}), true},
        {"sphere beside a turned box", Sphere({60.95f, 0.95f, 0}, 0.3f),
         Box({60, 0, 0}, {1.6f, 1.6f, 1.6f}, {0, 0, 45}), false},
        {"boxes face to face", Box({70, 0, 0}, {1, 1, 1}), Box({70.99f, 0, 0}, {1, 1, 1}), true},
        {"boxes apart", Box({80, 0, 0}, {1, 1, 1}), Box({81.01f, 0, 0}, {1, 1, 1}), false},
        // A diamond next to a square: separated only along the diamond's own axes.
        {"diamond off a square's corner", Box({90, 0, 0}, {1, 1, 1}),
         Box({91.2f, 1.2f, 0}, {1, 1, 1}, {0, 0, 45}), false},
        {"diamond tip into a face", Box({100, 0, 0}, {1, 1, 1}), Box({101.2f, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         true},
        // Crossed edges: separated only by an edge-edge axis.
        {"crossed edges apart", Box({110, 0, 0}, {1, 1, 1}, {45, 0, 0}),
         Box({110, 1.45f, 0}, {1, 1, 1}, {0, 0, 45}), false},
        {"crossed edges touching", Box({120, 0, 0}, {1, 1, 1}, {45, 0, 0}),
         Box({120, 1.35f, 0}, {1, 1, 1}, {0, 0, 45}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriggerContacts::Overlap(*c.a, *c.b), c.overlap) << c.name;
        // The answer must not depend on the order of the arguments, which matters most for the
        // mixed sphere and box pairs.
        EXPECT_EQ(TriggerContacts::Overlap(*c.b, *c.a), c.overlap) << c.name << " (swapped)";
    }
}
