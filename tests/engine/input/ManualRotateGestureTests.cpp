/*
 * Calls the rotate gesture directly with drag amounts, without pointer input or frames, and reads
 * the resulting angles from the target's transform. Horizontal drag turns about y and vertical
 * drag about x, each scaled by its own multiplier.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/input/ManualRotateGesture.h"

using namespace orbit;

namespace {

void ExpectEuler(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-2f);
    EXPECT_NEAR(expected.y, actual.y, 1e-2f);
    EXPECT_NEAR(expected.z, actual.z, 1e-2f);
}

TEST(ManualRotateGesture, TurnsTheTargetByTheScaledAmountAboutBothAxes) {
    Scene scene;
    GameObject* holder = scene.CreateGameObject("CameraHolder");
    auto* rotate = scene.CreateGameObject("Gestures")->AddComponent<ManualRotateGesture>();
    rotate->target = &holder->transform();
    rotate->xMultiplier = 2.0f;
    // 10 across times 2 gives 20 degrees about y; the 50 down the other axis is lost, so the later
    // 20 times 0.5 brings the accumulated angle to 10 and not more.
    EXPECT_TRUE(rotate->Rotate({10, 50})); // no vertical multiplier: only the horizontal part turns
    ExpectEuler({0, 20, 0}, holder->transform().eulerAngles());

    rotate->yMultiplier = 0.5f;
    rotate->Rotate({0, 20});
    ExpectEuler({10, 20, 0}, holder->transform().eulerAngles());
    EXPECT_FLOAT_EQ(10.0f, rotate->accumulatedY());
}

TEST(ManualRotateGesture, DisabledComponentTurnsNothing) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Holder");
    auto* rotate = go->AddComponent<ManualRotateGesture>(); // turns its own object
    rotate->SetEnabled(false);
    EXPECT_FALSE(rotate->Rotate({30, 0}));
    EXPECT_EQ(Quaternion::Identity(), go->transform().rotation());
    rotate->SetEnabled(true);
    EXPECT_TRUE(rotate->Rotate({30, 0}));
    ExpectEuler({0, 30, 0}, go->transform().eulerAngles());
}

TEST(ManualRotateGesture, VerticalLimitStopsAtTheBound) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("Holder");
    auto* rotate = go->AddComponent<ManualRotateGesture>();
    rotate->xMultiplier = 0.0f;
    rotate->yMultiplier = 1.0f;
    rotate->limitY = true;
    rotate->minY = -10.0f;
    rotate->maxY = 30.0f;
    rotate->Rotate({0, 25});
    // 25 + 25 would be 50, so the second turn is cut to the 5 degrees left below the bound of 30.
    // A call that has nothing left to turn returns false.
    rotate->Rotate({0, 25});
    EXPECT_FLOAT_EQ(30.0f, rotate->accumulatedY());
    ExpectEuler({30, 0, 0}, go->transform().eulerAngles());
    EXPECT_FALSE(rotate->Rotate({0, 5})); // already at the bound
}

} // namespace
