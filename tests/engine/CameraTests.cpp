/*
 * Checks the camera's mapping between world points, screen pixels and rays, and which camera
 * counts as the main one. The fixture puts one camera in a fresh scene; the tests place it,
 * project points and compare the results with hand-worked pixels, with the way back, or with the
 * camera's own matrices. Expected pixels are for a screen of 1080 by 1920 with its origin at the
 * bottom left.
 */
#include <gtest/gtest.h>

#include "support/FreshEngineWorld.h"
#include "support/VectorExpect.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

using namespace orbit;

namespace {

class CameraProjection : public ::testing::Test {
protected:
    void SetUp() override { cam = scene.CreateGameObject("Main Camera")->AddComponent<Camera>(); }
    // Declared before the scene, so it is built first and outlives the scene at teardown.
    FreshEngineWorld world;
    Scene scene;
    Camera* cam = nullptr;
};

TEST_F(CameraProjection, CentreAndEdgesOfTheView) {
    // The angle is the vertical one: at depth 10 half the view is 10 high, and 10 * 1080 / 1920 =
    // 5.625 wide.
    cam->fieldOfView = 90.0f;
    ExpectNear({540, 960, 10}, cam->WorldToScreenPoint({0, 0, 10}));
    ExpectNear({540, 1920, 10}, cam->WorldToScreenPoint({0, 10, 10})); // top edge: tan 45 = 1
    ExpectNear({1080, 960, 10}, cam->WorldToScreenPoint({10 * 1080.0f / 1920.0f, 0, 10})); // right edge
    Ray ray = cam->ScreenPointToRay(Vector2(540, 960));
    ExpectNear(Vector3::Zero(), ray.origin);
    ExpectNear(Vector3::Forward(), ray.direction);
}

TEST_F(CameraProjection, ScreenAndWorldRoundTripForAPlacedCamera) {
    cam->transform().SetPosition({0, 10, -20});
    cam->transform().SetEulerAngles({25, 30, 0});
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 5}, {-7, 4, 1}, {12, 1, -4}};
    for (const Vector3& p : points) {
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        ExpectNear(p, cam->ScreenToWorldPoint(s), 2e-3f);
        // The ray through the point's pixel passes through the point.
        Ray ray = cam->ScreenPointToRay(s);
        ExpectNear(p, ray.GetPoint((p - ray.origin).Magnitude()), 2e-3f);
    }
}

TEST_F(CameraProjection, MatricesAgreeWithTheProjection) {
    cam->transform().SetPosition({1, 2, -8});
    cam->transform().SetEulerAngles({10, -15, 0});
    Vector3 p(2, 1, 3);
    Camera::Matrix v = cam->worldToCameraMatrix();
    Camera::Matrix pr = cam->projectionMatrix();
    float c[4] = {0, 0, 0, 0};
    float w[4] = {p.x, p.y, p.z, 1};
    float viewSpace[4] = {0, 0, 0, 0};
    // Matrices are stored by columns: row r of column k sits at k * 4 + r.
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            viewSpace[r] += v[k * 4 + r] * w[k];
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            c[r] += pr[k * 4 + r] * viewSpace[k];
    Vector3 s = cam->WorldToScreenPoint(p);
    // Dividing by c[3] gives -1 to 1, which is then stretched over the pixels: 0 lands on 540, the
    // middle of 1080.
    EXPECT_NEAR(s.x, (c[0] / c[3] + 1) * 0.5f * 1080, 1e-2f);
    EXPECT_NEAR(s.y, (c[1] / c[3] + 1) * 0.5f * 1920, 1e-2f);
    EXPECT_NEAR(s.z, c[3], 1e-3f);
}

TEST_F(CameraProjection, MainIsTheLatestRunningMainCamera) {
    EXPECT_EQ(cam, Camera::main());
    Camera* second = scene.CreateGameObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(second, Camera::main());
    second->gameObject().SetActive(false);
    EXPECT_EQ(cam, Camera::main());
    // Back on, so that isMain alone decides the next check.
    second->gameObject().SetActive(true);
    second->isMain = false; // an effects camera never becomes main
    EXPECT_EQ(cam, Camera::main());
    Object::Destroy(&cam->gameObject());
    // The destroyed camera is looked for only after a frame has run.
    scene.Tick(1.0 / 60);
    EXPECT_EQ(nullptr, Camera::main());
}

} // namespace
