/*
 * Checks how drag reports turn the camera holder. A report from the drag gesture reaches the
 * rotater, which ignores a small horizontal part, scales a larger one by the remote speed and
 * passes it to the rotate gesture that turns the holder. The tests set remote values, run one tick
 * so that the components pick them up, and then invoke the drag event by hand.
 */
#include "game/level/CameraRotater.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/input/DragGesture.h"
#include "engine/input/ManualRotateGesture.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/CameraZoom.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;

namespace {

// The camera rig: a holder the rotate gesture turns, the camera under it, one drag report that
// both camera components follow, and the remote values behind the locator.
class CameraRigTest : public ::testing::Test {
protected:
    // Only builds and wires the rig. No frame runs here, so a test can still change the remote
    // values before the first tick.
    void SetUp() override {
        UseFreshWorld();
        GameObject* managers = scene.CreateGameObject("Managers");
        locator = managers->AddComponent<ManagerLocator>();
        remote = managers->AddComponent<RemoteConfigManager>();
        locator->remoteConfigManager = remote;

        holder = scene.CreateGameObject("CameraHolder");
        camera = scene.CreateGameObject("MainCamera", holder);
        camera->transform().SetLocalPosition(Vector3(0, 10, -20));
        GameObject* gestures = scene.CreateGameObject("CameraGestures");
        drag = gestures->AddComponent<DragGesture>();
        rotate = gestures->AddComponent<ManualRotateGesture>();
        rotate->target = &holder->transform();
        rotater = gestures->AddComponent<CameraRotater>();
        rotater->manualRotate() = rotate;
        rotater->multiUpdate() = drag;
        zoom = gestures->AddComponent<CameraZoom>();
        zoom->cameraTransform() = &camera->transform();
        zoom->multiUpdate() = drag;
    }
    void TearDown() override { UseFreshWorld(); }

    // Maps the 0 to 360 yaw onto -180 to 180, so a left turn compares as a negative number: 352
    // becomes -8.
    float HolderYaw() const {
        float y = holder->transform().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    Scene scene;
    ManagerLocator* locator = nullptr;
    RemoteConfigManager* remote = nullptr;
    GameObject* holder = nullptr;
    GameObject* camera = nullptr;
    DragGesture* drag = nullptr;
    ManualRotateGesture* rotate = nullptr;
    CameraRotater* rotater = nullptr;
    CameraZoom* zoom = nullptr;
};

// The rotater was added in SetUp, before these values were set, so reading them at that moment
// would miss them.
TEST_F(CameraRigTest, RotaterTakesTheRemoteValuesBeforeTheFirstFrame) {
    remote->systemRotateSpeed = 2.5f;
    remote->systemRotateThreshold = 7.0f;
    scene.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(rotater->rotateSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(rotater->rotateThreshold(), 7.0f);
}

TEST_F(CameraRigTest, AHorizontalDragTurnsFromTheThresholdOn) {
    remote->systemRotateSpeed = 2.0f;
    scene.Tick(1.0 / 60);
    struct Case {
        float dx;
        float expectedYaw;
    };
    // The threshold itself counts as a turn: 2.9 is ignored, while 3.0 x speed 2 gives 6 degrees
    // and -4 gives -8. The holder is reset for each case because turns add up.
    for (const Case& c : {Case{2.9f, 0.0f}, Case{-2.9f, 0.0f}, Case{3.0f, 6.0f}, Case{-4.0f, -8.0f}}) {
        SCOPED_TRACE(c.dx);
        holder->transform().SetLocalRotation(Quaternion::Identity());
        drag->OnDrag.Invoke(Vector2(c.dx, 0.0f));
        EXPECT_NEAR(HolderYaw(), c.expectedYaw, 1e-3f);
    }
}

// With speed 2, a scaled vertical part would arrive as 8 instead of 4.
TEST_F(CameraRigTest, TheVerticalPartIsPassedOnUnscaled) {
    rotate->yMultiplier = 1.0f;
    remote->systemRotateSpeed = 2.0f;
    scene.Tick(1.0 / 60);
    drag->OnDrag.Invoke(Vector2(5.0f, 4.0f));
    EXPECT_FLOAT_EQ(rotate->accumulatedY(), 4.0f);
}

TEST_F(CameraRigTest, ADestroyedRotaterNoLongerListens) {
    scene.Tick(1.0 / 60);
    scene.Destroy(rotater);
    scene.Destroy(zoom);
    // Destruction is deferred, so a tick has to pass before the drag is sent.
    scene.Tick(1.0 / 60);
    drag->OnDrag.Invoke(Vector2(30.0f, 30.0f)); // would reach freed components otherwise
    EXPECT_NEAR(HolderYaw(), 0.0f, 1e-4f);
}

} // namespace
