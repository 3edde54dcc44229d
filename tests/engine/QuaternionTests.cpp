#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "engine/Quaternion.h"
#include "engine/Scene.h"

using namespace orbit;

namespace {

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
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, 450}, {0, 0, 90}},  {{45, 90, 0}, {45, 90, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // Forward turned up about X (-> down in a left-handed frame is y = -1), then about Y.
    ExpectNear(q * Vector3::Forward(),
               Quaternion::AngleAxis(90, Vector3::Up()) *
                   (Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Forward()));
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
}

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
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {3, 0, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});
}

TEST(Transform, RotateInSelfSpaceTurnsAboutTheObjectsOwnAxes) {
    Scene scene;
    Transform& t = scene.CreateGameObject("hub")->transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate(Vector3{10, 0, 0});
    ExpectNear(t.localEulerAngles(), {10, 90, 0});
}

} // namespace
