/*
 * Checks the zoom, which slides the camera between a near and a far point on the line through its
 * start position. Both ends are worked out once, on the first tick, from the start position and
 * the remote ratio. After that, each vertical drag past a threshold moves the camera part of the
 * way to one end, upward to the near one and downward to the far one.
 */
#include "game/level/CameraZoom.h"

#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "engine/Scene.h"
#include "engine/input/DragGesture.h"
#include "engine/input/ManualRotateGesture.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/CameraRotater.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {

class CameraZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        GameObject* managers = scene.CreateGameObject("Managers");
        auto* locator = managers->AddComponent<ManagerLocator>();
        remote = managers->AddComponent<RemoteConfigManager>();
        locator->remoteConfigManager = remote;
        holder = scene.CreateGameObject("CameraHolder");
        camera = scene.CreateGameObject("MainCamera", holder);
        camera->transform().SetLocalPosition(Vector3(0, 10, -20));
        GameObject* gestures = scene.CreateGameObject("CameraGestures");
        drag = gestures->AddComponent<DragGesture>();
        zoom = gestures->AddComponent<CameraZoom>();
        zoom->cameraTransform() = &camera->transform();
        zoom->multiUpdate() = drag;
    }
    void TearDown() override { UseFreshWorld(); }

    Scene scene;
    RemoteConfigManager* remote = nullptr;
    GameObject* holder = nullptr;
    GameObject* camera = nullptr;
    DragGesture* drag = nullptr;
    CameraZoom* zoom = nullptr;
};

// With the ratio left at its default, the ends lie a tenth to either side of the start: 10 x 0.9 =
// 9 and 10 x 1.1 = 11 for the height.
TEST_F(CameraZoomTest, TheRangeIsFixedFromTheStartPosition) {
    scene.Tick(1.0 / 60);
    ExpectNear(Vector3(0, 9, -18), zoom->closestPosition());
    ExpectNear(Vector3(0, 11, -22), zoom->mostFarPosition());
    camera->transform().SetLocalPosition(Vector3(0, 20, -40)); // never recomputed
    scene.Tick(1.0 / 60);
    ExpectNear(Vector3(0, 9, -18), zoom->closestPosition());
}

// Half of the start position is taken off and added: 10 - 5 = 5 and 10 + 5 = 15. The ratio must be
// set before the tick that fixes the range.
TEST_F(CameraZoomTest, ARemoteRatioWidensTheRange) {
    remote->systemZoomRatio = 0.5f;
    scene.Tick(1.0 / 60);
    ExpectNear(Vector3(0, 5, -10), zoom->closestPosition());
    ExpectNear(Vector3(0, 15, -30), zoom->mostFarPosition());
}

TEST_F(CameraZoomTest, SmallVerticalDragsDoNothing) {
    scene.Tick(1.0 / 60);
    drag->OnDrag.Invoke(Vector2(0.0f, 2.9f));
    // A wide horizontal part must not help a small vertical one over the threshold.
    drag->OnDrag.Invoke(Vector2(40.0f, -2.9f));
    ExpectNear(Vector3(0, 10, -20), camera->transform().localPosition(), 0.0f);
}

TEST_F(CameraZoomTest, UpwardDragsApproachTheNearEndWithoutPassingIt) {
    scene.Tick(1.0 / 60);
    // One step: t = |1 x 30| x 1/60 = 0.5 of the way.
    drag->OnDrag.Invoke(Vector2(0.0f, 30.0f));
    ExpectNear(Vector3(0, 9.5f, -19), camera->transform().localPosition());
    float lastY = camera->transform().localPosition().y;
    // Each drag covers half of the way still left, so the height runs 9.5, 9.25, 9.125 and onward
    // to 9. Equal heights are allowed because the steps end up too small for a float.
    for (int i = 0; i < 200; ++i) {
        drag->OnDrag.Invoke(Vector2(0.0f, 30.0f));
        const float y = camera->transform().localPosition().y;
        EXPECT_LE(y, lastY);
        EXPECT_GE(y, 9.0f);
        lastY = y;
    }
    ExpectNear(Vector3(0, 9, -18), camera->transform().localPosition(), 1e-3f);
    // A huge step is limited to the whole way, not beyond.
    for (int i = 0; i < 3; ++i)
        drag->OnDrag.Invoke(Vector2(0.0f, -100000.0f));
    // 100000 / 60 is far above 1, so the step is held at 1 and the first drag already lands on the
    // far end. The other two must leave the camera there.
    ExpectNear(Vector3(0, 11, -22), camera->transform().localPosition(), 1e-4f);
}

// The rotater joins the same drag event before the first tick, so one report drives both
// components: 5 across turns 5 degrees at the default speed, and 4 up moves the camera nearer.
TEST_F(CameraZoomTest, ADiagonalDragTurnsAndZoomsInTheSameFrame) {
    auto* rotate = drag->gameObject().AddComponent<ManualRotateGesture>();
    rotate->target = &holder->transform();
    auto* rotater = drag->gameObject().AddComponent<CameraRotater>();
    rotater->manualRotate() = rotate;
    rotater->multiUpdate() = drag;
    scene.Tick(1.0 / 60);
    drag->OnDrag.Invoke(Vector2(5.0f, 4.0f));
    EXPECT_NEAR(holder->transform().eulerAngles().y, 5.0f, 1e-3f);
    EXPECT_LT(camera->transform().localPosition().y, 10.0f);
}

} // namespace
